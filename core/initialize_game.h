#pragma once
// The first-start initialisation every scene controller runs when it starts: whichever scene the
// run begins in, the progress record is created and loaded from the save file exactly once,
// before that scene uses it.
namespace game {

// 1. A fresh progress record with the defaults becomes the current one. 2. The save file is
// loaded into it. 3. GameManager.Initialized is set. Does nothing once the run is initialised;
// returns whether it ran.
bool InitializeGame();

}  // namespace game

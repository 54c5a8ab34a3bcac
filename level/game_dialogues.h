#pragma once
// The gameplay scene's panels and texts: result dialogs, the game-over reason, the menus, the
// loading overlay, the countdown display and the current objective's instruction.
#include <vector>

#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

struct Game_Dialogues {
  ENGINE_RECORD(Game_Dialogues)
  engine::Ref<engine::GameObject> LevelComplete;
  engine::Ref<engine::GameObject> FinalComplete;  // completing the last playable level
  engine::Ref<engine::GameObject> LevelFailed;
  engine::Ref<engine::GameObject> ReasonObject;  // game-over reason panel
  engine::Ref<engine::Image> GameOverLogo;
  engine::Ref<engine::Text> GameOverText;
  // Opened and closed by button bindings; only hidden at level start.
  engine::Ref<engine::GameObject> GameExit;
  engine::Ref<engine::GameObject> PauseMenu;
  engine::Ref<engine::GameObject> HelpScreen;
  engine::Ref<engine::GameObject> LoadingScreen;  // shown while leaving the level
  engine::Ref<engine::GameObject> Timer;          // shown only for timed levels
  engine::Ref<engine::Text> Timer_txt;
  engine::Ref<engine::Text> InstructionText;
  // The level's introduction: a timed level's countdown starts once it is put away.
  engine::Ref<engine::GameObject> Introduction;
  // The coins row of the complete dialogs ("+150"), hidden when the level paid none.
  std::vector<engine::Ref<engine::Text>> CoinsEarned;
  // The player's on-screen controls, put away as a result dialog comes up so that none of them
  // (the car's camera drag pad on a canvas above the dialogs above all) takes the dialog's taps.
  std::vector<engine::Ref<engine::GameObject>> PlayerControls;

  static void Describe(engine::TypeBuilder<Game_Dialogues>& t);
};

}  // namespace game

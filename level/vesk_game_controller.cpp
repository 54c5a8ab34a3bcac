// The level controller's editable fields and the operations called by name: the countdown
// tick and the buttons.
#include "level/vesk_game_controller.h"

#include <string>

#include "level/level_messages.h"
#include "platform/scene/field_io.h"
#include "platform/scene/register.h"

namespace game {

void Vesk_GameController::Describe(engine::TypeBuilder<Vesk_GameController>& t) {
  t.Field("PreviousScene", &Vesk_GameController::PreviousScene).NamesScene();
  t.Field("NextScene", &Vesk_GameController::NextScene).NamesScene();
  t.Field("Players", &Vesk_GameController::Players);
  t.Field("Game_Elements", &Vesk_GameController::Game_Elements);
  t.Field("SFX_Elements", &Vesk_GameController::SFX_Elements);
  t.Field("PlayableLevels", &Vesk_GameController::PlayableLevels);
  t.Field("Levels", &Vesk_GameController::Levels);
  t.Field("ReasonBased", &Vesk_GameController::ReasonBased);
  t.Field("States", &Vesk_GameController::States);
  t.Field("GameWinDelay", &Vesk_GameController::GameWinDelay);
  t.Field("GameLooseDelay", &Vesk_GameController::GameLooseDelay);
  t.Field("SequenceID", &Vesk_GameController::SequenceID);
  t.Operation(kGameTimer, &Vesk_GameController::GameTimer);
  t.Operation("PauseGame", &Vesk_GameController::PauseGame);
  t.Operation("ResumeGame", &Vesk_GameController::ResumeGame);
  t.Operation("RetryLevel", &Vesk_GameController::RetryLevel);
  t.Operation("NextLevel", &Vesk_GameController::NextLevel);
  t.Operation("MainMenu", &Vesk_GameController::MainMenu);
  t.Check(&Vesk_GameController::CheckContent);
}

void Vesk_GameController::CheckContent(engine::FieldReader& problems) const {
  // Seconds outside 10..60 is clamped as it loads; left out, it stays 0. It matters where the
  // countdown runs: a timed level of Minutes 0 would be over at its first tick.
  for (size_t i = 0; i < Levels.size(); ++i) {
    const Level_Data& level = Levels[i];
    if (level.isTimeBased && level.Seconds == 0)
      problems.Problem("Levels[" + std::to_string(i) + "].Seconds: unset on a timed level (10..60)");
  }
}

ENGINE_REGISTER(Vesk_GameController);

}  // namespace game

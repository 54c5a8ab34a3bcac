// The in-level buttons: pause and resume, and the three ways out of a level.
#include "core/game_manager.h"
#include "level/level_events.h"
#include "level/scene_switches.h"
#include "level/vesk_game_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/clock.h"

namespace game {

void Vesk_GameController::PauseGame() {
  ShowAds(SequenceID);
  engine::Time::SetTimeScale(0);
  engine::AudioListener::SetPause(true);
}

void Vesk_GameController::ResumeGame() {
  // Sets normal speed outright, whatever the scale was before the pause.
  engine::Time::SetTimeScale(1);
  engine::AudioListener::SetPause(false);
}

void Vesk_GameController::RetryLevel() {
  LogLevelEvent("gameplay_to_replay_level", currentLevel);
  SetActive(Game_Elements.LoadingScreen, true);
  // Reloads the scene that is running and leaves GameManager's CurrentLevel alone, so the choice
  // of level stays the same.
  engine::SceneLoader::LoadScene(engine::SceneLoader::ActiveSceneIndex());
}

void Vesk_GameController::NextLevel() {
  // The last playable level has no next one, so the press does nothing and logs nothing.
  if (currentLevel == PlayableLevels) return;
  LogLevelEvent("gameplay_to_next_level", currentLevel);
  // Raised after the event, which carries the number of the level being left. Only the choice of
  // level moves on here; the unlock is saved by UpdateLevel at the win.
  ++GameManager::Instance().CurrentLevel;
  SetActive(Game_Elements.LoadingScreen, true);
  engine::SceneLoader::LoadScene(engine::EnumName(NextScene));
}

void Vesk_GameController::MainMenu() {
  LogLevelEvent("gameplay_to_main_menu", currentLevel);
  SetActive(Game_Elements.LoadingScreen, true);
  engine::SceneLoader::LoadScene(engine::EnumName(PreviousScene));
}

}  // namespace game

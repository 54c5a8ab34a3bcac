// The end of a level: the result dialog after its delay, the unlock of the next level, the
// game-over reason, and the world frozen behind the dialog with an interstitial.
#include <string>

#include "core/game_manager.h"
#include "core/save_data.h"
#include "core/vesk_save_load.h"
#include "level/level_events.h"
#include "level/scene_switches.h"
#include "level/vesk_game_controller.h"
#include "platform/core/log.h"
#include "platform/time/clock.h"
#include "services/vesk_ads_manager.h"

namespace game {

namespace {
constexpr float kAdAfterDialogSeconds = 2;
}  // namespace

engine::Routine Vesk_GameController::OnLevelStatus() {
  GameManager& game = GameManager::Instance();
  // 1. The countdown stops; the level counts as played.
  CancelInvoke();
  game.PauseTimer();
  Vesk_AdsManager::LevelPlayed();
  SetActive(SFX_Elements.CountDown, false);
  if (game.GameStatus == GameManager::kLoose) {
    // 2. Loss.
    co_await engine::WaitForSeconds(GameLooseDelay);
    PutAwayPlayerControls();
    SetActive(Game_Elements.LevelFailed, true);
    LogLevelEvent(GameplayEventName(GameManager::Instance().CurrentLevel, "_failed"), currentLevel);
  } else {
    // 3. Win: the next level unlocked at once, the dialog after the delay.
    UpdateLevel();
    co_await engine::WaitForSeconds(GameWinDelay);
    PutAwayPlayerControls();
    ShowCoinsEarned();
    if (currentLevel == PlayableLevels) {
      SetActive(Game_Elements.FinalComplete, true);
      LogLevelEvent("gameplay_completed", currentLevel);
    } else {
      SetActive(Game_Elements.LevelComplete, true);
      LogLevelEvent(GameplayEventName(GameManager::Instance().CurrentLevel, "_completed"), currentLevel);
    }
  }
  // 4.-5. The world freezes behind the dialog.
  co_await engine::WaitForSeconds(kAdAfterDialogSeconds);
  engine::Time::SetTimeScale(0);
  ShowAds(SequenceID);
}

void Vesk_GameController::PutAwayPlayerControls() {
  for (const auto& controls : Game_Elements.PlayerControls) SetActive(controls, false);
}

void Vesk_GameController::SetGameOverReason(int reasonIndex) {
  if (reasonIndex < 0 || reasonIndex >= static_cast<int>(States.size())) {
    engine::Log::Error("Game over reason for index " + std::to_string(reasonIndex) + " does not exist !");
    return;
  }
  const GameOver& state = States[static_cast<size_t>(reasonIndex)];
  SetActive(Game_Elements.ReasonObject, true);
  if (engine::Image* logo = Game_Elements.GameOverLogo.Get()) logo->picture = state.Icon;
  if (engine::Text* text = Game_Elements.GameOverText.Get()) text->SetText(state.Reason);
}

void Vesk_GameController::DisableAudio() {
  for (const auto& music : SFX_Elements.BGMusicLoops) SetActive(music, false);
}

void Vesk_GameController::UpdateLevel() {
  SaveData* progress = SaveData::Instance();
  if (!progress || currentLevel != progress->Level) return;
  ++progress->Level;
  Vesk_SaveLoad::SaveProgress();
}

void Vesk_GameController::ShowAds(int id) {
  Vesk_AdsManager::ShowInterstitial(id, "Game Play - Level : " + std::to_string(currentLevel));
}

}  // namespace game

// The countdown of a timed level: one tick a second of game time, red with a warning sound over
// the last 15 seconds, and the level lost on the tick that shows 00:00.
#include "core/game_manager.h"
#include "level/countdown_text.h"
#include "level/scene_switches.h"
#include "level/vesk_game_controller.h"

namespace game {

namespace {
constexpr float kWarningSeconds = 15;
constexpr int kTimeUpReason = 1;  // game-over reason: the countdown ran out
}  // namespace

void Vesk_GameController::GameTimer() {
  // 1. A paused countdown does not tick.
  if (TimerPaused) return;
  GameManager& game = GameManager::Instance();
  const bool lost = game.GameStatus == GameManager::kLoose;
  // 2. One second less while the level is being played.
  if (LevelTime >= 0 && !lost && game.Objectives >= 1) LevelTime -= 1;
  // 3.-4. The display.
  const int whole = static_cast<int>(LevelTime);
  minutes = whole / 60;
  seconds = whole % 60;
  time = CountdownText(minutes, seconds);
  if (engine::Text* text = Game_Elements.Timer_txt.Get()) text->SetText(time);
  // 5. The last seconds: red, with the warning sound while objectives are open.
  if (LevelTime > 0 && LevelTime <= kWarningSeconds) {
    if (engine::Text* text = Game_Elements.Timer_txt.Get()) text->color = engine::Color::Red();
    SetActive(SFX_Elements.CountDown, true);
    if (game.Objectives <= 0) SetActive(SFX_Elements.CountDown, false);
    return;
  }
  // 6. Time is up.
  if (LevelTime == 0 && !lost && game.Objectives >= 1) {
    SetActive(SFX_Elements.CountDown, false);
    GameManager::Instance().GameLoose(kTimeUpReason);
  }
}

}  // namespace game

/*
 * Readies the game, then leaves after a wait. Start sets time running, initializes the game unless
 * that is already done, and starts a routine that loads NextScene after WaitTime. Update keeps its
 * own count of the elapsed time and only drives the bar.
 */
#include "frontend/vesk_splash_screen.h"

#include "core/game_manager.h"
#include "core/initialize_game.h"
#include "frontend/scene_loading.h"
#include "platform/scene/register.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/clock.h"

namespace game {

void Vesk_SplashScreen::Describe(engine::TypeBuilder<Vesk_SplashScreen>& t) {
  t.Field("NextScene", &Vesk_SplashScreen::NextScene).NamesScene();
  t.Field("WaitTime", &Vesk_SplashScreen::WaitTime);
  t.Field("FillBar", &Vesk_SplashScreen::FillBar);
}

ENGINE_REGISTER(Vesk_SplashScreen);

void Vesk_SplashScreen::Start() {
  // 1. Time and sound run.
  frontend::ResumeWorld();
  // 2. The first start of the run.
  if (!GameManager::Instance().Initialized) InitializeGame();
  // 3. On to the next scene.
  StartRoutine(StartGame());
}

void Vesk_SplashScreen::Update() {
  waited_ += engine::Time::DeltaTime();
  // A WaitTime of 0 shows a full bar instead of dividing by zero; 0.5 of 2 seconds gives 0.25.
  if (engine::Image* bar = FillBar.Get()) bar->SetFillAmount(WaitTime > 0 ? waited_ / WaitTime : 1.0f);
}

// The qualifier picks the free function; without it the method would call itself endlessly.
void Vesk_SplashScreen::InitializeGame() { game::InitializeGame(); }

engine::Routine Vesk_SplashScreen::StartGame() {
  co_await engine::WaitForSeconds(WaitTime);
  engine::SceneLoader::LoadScene(engine::EnumName(NextScene));
}

}  // namespace game

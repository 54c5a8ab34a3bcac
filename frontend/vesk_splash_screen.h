#pragma once
// The splash screen: makes sure the game state and progress are loaded, stays `WaitTime`
// seconds and goes on to the next scene, normally the main menu.
#include "core/scenes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/image.h"

namespace game {

class Vesk_SplashScreen : public engine::Behaviour {
  ENGINE_TYPE(Vesk_SplashScreen, engine::Behaviour)
 public:
  Scenes NextScene = Scenes::MainMenu;
  float WaitTime = 2;  // seconds of scaled time
  // Optional: a bar that fills as the wait passes.
  engine::Ref<engine::Image> FillBar;

  void InitializeGame();
  engine::Routine StartGame();

  static void Describe(engine::TypeBuilder<Vesk_SplashScreen>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  float waited_ = 0;
};

}  // namespace game

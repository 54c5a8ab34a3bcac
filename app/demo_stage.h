#pragma once
// The look of the demo scene: a floor, bodies for the target, the turret and the drone, a camera
// tagged "MainCamera", a sun and the heads-up display (demo_hud.h). Added to the demo scene each
// time it loads, in a headless run too (so both runs play the same scene).
#include "platform/scene/system.h"

namespace app {

class DemoStage : public engine::System {
 public:
  void OnSceneLoaded(engine::World& world) override;
};

// Dresses the demo scene's objects found in `world`; objects it does not find are left out.
void DressDemoScene(engine::World& world);

}  // namespace app

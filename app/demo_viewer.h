#pragma once
// The demo's camera: orbits the arena around a focus point. A/D or the arrows (or the left stick)
// turn it, W/S tilt it, dragging with a mouse button held turns and tilts it, the wheel zooms.
// Without input it stays where the scene put it.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace app {

class DemoViewer : public engine::Behaviour {
  ENGINE_TYPE(DemoViewer, engine::Behaviour)
 public:
  engine::Vector3 Focus{0, 1, 4};
  float TurnSpeed = 70;  // degrees per second at full stick
  float MinDistance = 6;
  float MaxDistance = 30;
  static void Describe(engine::TypeBuilder<DemoViewer>& t) {
    t.Field("Focus", &DemoViewer::Focus);
    t.Field("TurnSpeed", &DemoViewer::TurnSpeed);
    t.Field("MinDistance", &DemoViewer::MinDistance);
    t.Field("MaxDistance", &DemoViewer::MaxDistance);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  float yaw_ = 0, pitch_ = 30, distance_ = 14;
};

}  // namespace app

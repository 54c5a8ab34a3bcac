#pragma once
// The demo scene's target, which the heads-up display reads (the other demo components live in
// demo_scene.cpp only).
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace app {

// Takes damage by message and breaks at zero.
class DemoTarget : public engine::Behaviour {
  ENGINE_TYPE(DemoTarget, engine::Behaviour)
 public:
  float Health = 100;
  void RecieveDamage(float amount);
  static void Describe(engine::TypeBuilder<DemoTarget>& t) {
    t.Field("Health", &DemoTarget::Health);
    t.Operation("RecieveDamage", &DemoTarget::RecieveDamage);
  }
};

}  // namespace app

#pragma once
// The demo scene's target and turret, which the heads-up display reaches (the other demo
// components live in demo_scene.cpp only).
#include "platform/audio/audio_source.h"
#include "platform/effects/particle_effect.h"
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

// Fires at its target every cool-down until the target is gone. Then a headless run ends; in a
// window the demo scene loads again `RestartDelay` seconds later.
class DemoTurret : public engine::Behaviour {
  ENGINE_TYPE(DemoTurret, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Target;
  float Cooldown = 0.75f;
  float RestartDelay = 3;
  engine::Ref<engine::AudioSource> Shot;       // played at each shot when set
  engine::Ref<engine::ParticleEffect> Flash;   // likewise
  static void Describe(engine::TypeBuilder<DemoTurret>& t) {
    t.Field("Target", &DemoTurret::Target);
    t.Field("Cooldown", &DemoTurret::Cooldown);
    t.Field("RestartDelay", &DemoTurret::RestartDelay);
    t.Field("Shot", &DemoTurret::Shot);
    t.Field("Flash", &DemoTurret::Flash);
  }
  engine::Routine Fire();

 protected:
  void OnEnable() override;
};

}  // namespace app

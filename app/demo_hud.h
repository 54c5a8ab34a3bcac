#pragma once
// The demo's heads-up display: the fight's status, the target's health bar and a "Hit" button
// that strikes the target and then cools down (not interactable, its ring refilling). The widget
// tree is content (templates/DemoHud.json), reached through the fields; its button calls Hit.
// Without a click it changes nothing in the fight.
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {
class Button;
class ParticleEffect;
class Image;
class Text;
}  // namespace engine

namespace app {

class DemoHud : public engine::Behaviour {
  ENGINE_TYPE(DemoHud, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Target;
  engine::Ref<engine::GameObject> Turret;
  engine::Ref<engine::Text> Status;
  engine::Ref<engine::Image> HealthFill;
  engine::Ref<engine::Button> HitButton;
  engine::Ref<engine::Image> CooldownRing;
  engine::Ref<engine::ParticleEffect> Blast;  // played when the target breaks
  float HitDamage = 15;
  float Cooldown = 1.5f;

  static void Describe(engine::TypeBuilder<DemoHud>& t);
  void Hit();

 protected:
  void Update() override;

 private:
  float cooling_ = 0;
  bool targetSeen_ = false;
};

}  // namespace app

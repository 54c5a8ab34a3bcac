#pragma once
// The robot's melee: a punch and a kick, each started by its on-screen button. A press locks the
// button for a cool-down (run on the form handler, so it ends even if the robot is switched
// away), sets the attack trigger, and the attack clip opens the hit box at the moment of impact
// (TPCharacter::EnableCollider). The first collider the open hit box touches closes it again,
// and takes the damage when it is on a target layer.
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"

namespace game {

class RobotAttacks : public engine::Behaviour {
  ENGINE_TYPE(RobotAttacks, engine::Behaviour)
 public:
  // Set with the scene content.
  engine::LayerMask _Mask;  // layers whose objects take damage from the hit box
  engine::Ref<engine::Button> Kick;
  engine::Ref<engine::Button> Punch;
  engine::Ref<engine::BoxCollider> collider;  // the hit box, a trigger normally disabled
  engine::Ref<engine::Animator> anim;
  float TimeToActivateButtons = 1;  // seconds of game time before a pressed button works again
  float MeleeDamage = 200;  // of a punch or a kick that lands, 1..2000

  void Punchit();
  void Kickit();

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeBuilder<RobotAttacks>& t);

 private:
  void Attack(const engine::Ref<engine::Button>& button, const char* trigger);
};

}  // namespace game

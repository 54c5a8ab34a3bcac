#pragma once
// A hit box on an enemy's body part or weapon: open between the entry and the exit of the attack
// animation that uses it, it lets through one contact with an opponent per opening. A normal hit
// box reports the attack's damage to its enemy and deals it to the opponent it touched; a special
// one raises its event instead.
#include "platform/scene/call_list.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/type_registry.h"
#include "player/collider_type.h"

namespace game {

class BaseBehaviour;

class AIHitBoxDamage : public engine::Behaviour {
  ENGINE_TYPE(AIHitBoxDamage, engine::Behaviour)
 public:
  bool Attack = false;  // open: the next opponent contact counts
  bool IsSpecial = false;
  ColliderType Type = ColliderType::RightHand;
  engine::CallList TriggerEnter;  // raised by a counted contact of a special hit box
  float DamageAmount = 0;         // of the current attack
  int LayerNumber = 0;
  engine::LayerMask layerMask;  // the opponents' layers
  engine::Ref<BaseBehaviour> Control;  // found at creation: this enemy's state machine

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeBuilder<AIHitBoxDamage>& t);

 protected:
  void Awake() override;
};

}  // namespace game

#pragma once
// On an attack state of an enemy's animation graph: entering the state opens the hit box of the
// body part this attack uses and arms it with the attack's damage and the opponents' layers;
// leaving it closes the hit box. The lookups in the attack table are made on the first entry.
#include "platform/anim/state_behaviour.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace game {

class AIHitBoxDamage;
class BaseBehaviour;

class AIAttackBehaviour : public engine::StateBehaviour {
 public:
  ENGINE_RECORD(AIAttackBehaviour)
  engine::LayerMask EnemyLayerMask;
  int EnemyLayer = 10;
  float DamageAmount = 20;  // replaced from the attack table on the first entry
  int HitBoxNumber = 0;
  int animationIndex = 0;
  engine::Ref<BaseBehaviour> Controller;  // the state machine of the enemy playing this graph
  engine::Ref<AIHitBoxDamage> Damage;     // this attack's hit box, found on the first entry

  void OnCreated(engine::Animator& animator) override;
  void OnStateEnter(engine::Animator& animator, const engine::AnimStateInfo& state, int layer) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimStateInfo& state, int layer) override;

  static void Describe(engine::TypeBuilder<AIAttackBehaviour>& t);
};

}  // namespace game

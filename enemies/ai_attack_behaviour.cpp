/*
 * Ties one attack state of the graph to the BaseBehaviour found above the animator. OnCreated
 * copies the opponents' layers, the first successful OnStateEnter resolves and keeps the table row
 * and hit box, and each entry arms that AIHitBoxDamage until OnStateExit disarms it. One index
 * addresses both HitBox and HitBoxDamageCache, so the two lists must keep the same order.
 */
#include "enemies/ai_attack_behaviour.h"

#include "enemies/ai_hit_box_damage.h"
#include "enemies/base_behaviour.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace game {

void AIAttackBehaviour::OnCreated(engine::Animator& animator) {
  if (!Controller) Controller = animator.gameObject().GetComponentInParent<BaseBehaviour>();
  if (BaseBehaviour* controller = Controller.Get()) {
    // The enemy's layers replace the ones set on the state, which stay in force when no controller
    // is found.
    EnemyLayer = controller->EnemyLayer;
    EnemyLayerMask = controller->EnemyLayerMask;
  }
}

void AIAttackBehaviour::OnStateEnter(engine::Animator&, const engine::AnimStateInfo& state, int) {
  BaseBehaviour* controller = Controller.Get();
  if (!controller) return;
  // 1. Who attacks, to the log.
  engine::Log::Info(controller->gameObject().Name());
  // 2. The first entry finds this attack's row and hit box, and keeps them.
  if (Damage.IsNull()) {
    // GiveIndex answers 0 when nothing matches, which is a valid index only in a filled list.
    // Returning here leaves Damage null, so the next entry tries again.
    if (controller->HitBoxDamageCache.empty() || controller->BaseAttackAnimationOverrideController.empty()) return;
    animationIndex = controller->GiveIndex(state);
    const AnimationOverrideBaseAttack& row = controller->BaseAttackAnimationOverrideController[animationIndex];
    HitBoxNumber = controller->GiveIndex(row.Type);
    Damage = controller->HitBoxDamageCache[HitBoxNumber];
    if (AIHitBoxDamage* hitBox = Damage.Get()) engine::Log::Info(hitBox->gameObject().Name());
    DamageAmount = row.Damage;
  }
  // 3. The hit box opened.
  if (HitBoxNumber < static_cast<int>(controller->HitBox.size()))
    if (engine::Collider* volume = controller->HitBox[HitBoxNumber].Get()) volume->SetEnabled(true);
  // 4. Armed with this attack's damage.
  if (AIHitBoxDamage* hitBox = Damage.Get()) {
    // Set on every entry, because a counted contact clears the flag.
    hitBox->Attack = true;
    hitBox->DamageAmount = DamageAmount;
    hitBox->LayerNumber = EnemyLayer;
    hitBox->layerMask = EnemyLayerMask;
  }
}

void AIAttackBehaviour::OnStateExit(engine::Animator&, const engine::AnimStateInfo&, int) {
  BaseBehaviour* controller = Controller.Get();
  if (!controller) return;
  if (HitBoxNumber < static_cast<int>(controller->HitBox.size()))
    if (engine::Collider* volume = controller->HitBox[HitBoxNumber].Get()) volume->SetEnabled(false);
  // Needed for an attack that touched nobody: its flag is still set.
  if (AIHitBoxDamage* hitBox = Damage.Get()) hitBox->Attack = false;
}

void AIAttackBehaviour::Describe(engine::TypeBuilder<AIAttackBehaviour>& t) {
  t.Field("EnemyLayerMask", &AIAttackBehaviour::EnemyLayerMask);
  t.Field("EnemyLayer", &AIAttackBehaviour::EnemyLayer);
  t.Field("DamageAmount", &AIAttackBehaviour::DamageAmount);
}

ENGINE_STATE_BEHAVIOUR(AIAttackBehaviour);

}  // namespace game

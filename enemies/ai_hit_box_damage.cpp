#include "enemies/ai_hit_box_damage.h"

#include "enemies/base_behaviour.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "player/player_messages.h"

namespace game {

void AIHitBoxDamage::Awake() {
  if (!Control) Control = gameObject().GetComponentInParent<BaseBehaviour>();
}

void AIHitBoxDamage::OnTriggerEnter(engine::Collider& other) {
  // 1. Only opponents, and only while open.
  if (!layerMask.Contains(other.gameObject().Layer()) || !Attack) return;
  // 2. One contact per opening.
  Attack = false;
  // 3. A special hit is what its event's calls make of it. A normal one is written down by the
  // enemy and lands on the opponent: without it an enemy's blows would never hurt the player.
  if (IsSpecial) {
    TriggerEnter.Raise();
    return;
  }
  if (BaseBehaviour* control = Control.Get()) control->GiveDamage(DamageAmount);
  other.gameObject().SendMessage(kRecieveDamage, DamageAmount, engine::SendMessageOptions::DontRequireReceiver);
}

void AIHitBoxDamage::Describe(engine::TypeBuilder<AIHitBoxDamage>& t) {
  t.Field("Attack", &AIHitBoxDamage::Attack);
  t.Field("IsSpecial", &AIHitBoxDamage::IsSpecial);
  t.Field("Type", &AIHitBoxDamage::Type);
  t.Field("TriggerEnter", &AIHitBoxDamage::TriggerEnter);
  t.Field("DamageAmount", &AIHitBoxDamage::DamageAmount);
  t.Field("LayerNumber", &AIHitBoxDamage::LayerNumber);
  t.Field("layerMask", &AIHitBoxDamage::layerMask);
  t.Field("Control", &AIHitBoxDamage::Control);
}

ENGINE_REGISTER(AIHitBoxDamage);

}  // namespace game

#include "player/hit_box_damage.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"

namespace game {

void HitBoxDamage::OnTriggerEnter(engine::Collider& other) {
  // 1. Only an armed hit box, and only objects on its layer.
  if (other.gameObject().Layer() != LayerNumber || !Attack) return;
  // 2. One contact per arming.
  Attack = false;
  // 3. A special hit box tells its listeners.
  if (IsSpecial) TriggerEnter.Raise();
}

void HitBoxDamage::Describe(engine::TypeBuilder<HitBoxDamage>& t) {
  t.Field("Attack", &HitBoxDamage::Attack);
  t.Field("IsSpecial", &HitBoxDamage::IsSpecial);
  t.Field("Type", &HitBoxDamage::Type);
  t.Field("TriggerEnter", &HitBoxDamage::TriggerEnter);
  t.Field("DamageAmount", &HitBoxDamage::DamageAmount);
  t.Field("LayerNumber", &HitBoxDamage::LayerNumber);
}

ENGINE_REGISTER(HitBoxDamage);

}  // namespace game

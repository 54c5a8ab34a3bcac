/*
 * Ends a bullet on one of three paths: the lifetime set in Awake, a contact outside the target
 * mask, or a hit that sends the damage and schedules a delayed removal.
 */
#include "enemies/bullet_attribute.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "player/player_messages.h"

namespace game {

void BulletAttribute::Awake() { world().Destroy(&gameObject(), kLifetime); }

void BulletAttribute::OnTriggerEnter(engine::Collider& other) {
  // A bullet that hit is spent: it stays for a moment and touches nothing more.
  if (hit_) return;
  // Anything but a target removes the bullet.
  if (!targetLayerMask.Contains(other.gameObject().Layer())) {
    world().Destroy(&gameObject());
    return;
  }
  // Set before the message goes out, so a contact raised while the receiver reacts already finds
  // the bullet spent.
  hit_ = true;
  other.gameObject().SendMessage(kRecieveDamage, kDamageSent, engine::SendMessageOptions::DontRequireReceiver);
  if (engine::GameObject* effect = HitEffect.Get()) effect->SetActive(true);
  if (auto* body = GetComponent<engine::RigidBody>()) body->SetVelocity(engine::Vector3(0));
  // Hides the first child and no other, so the visible body has to stay first in the bullet's
  // hierarchy.
  if (!gameObject().Children().empty()) gameObject().Children().front()->SetActive(false);
  world().Destroy(&gameObject(), DestroyTime);
}

void BulletAttribute::Describe(engine::TypeBuilder<BulletAttribute>& t) {
  t.Field("targetLayerMask", &BulletAttribute::targetLayerMask);
  t.Field("EnemyLayer", &BulletAttribute::EnemyLayer);
  t.Field("DamageAmount", &BulletAttribute::DamageAmount);
  t.Field("DestroyTime", &BulletAttribute::DestroyTime);
  t.Field("HitEffect", &BulletAttribute::HitEffect);
}

ENGINE_REGISTER(BulletAttribute);

}  // namespace game

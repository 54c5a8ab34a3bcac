/*
 * Carries a pooled bullet through one flight, from spawn to its return to the pool. Spawning
 * re-arms it and schedules the timed return; the first trigger contact shows the impact, deals
 * damage if the layer is a target, and returns it without waiting for the timer. The flag `spent_`
 * links the two, since it is cleared at spawn and set at the first contact.
 */
#include "player/bullet.h"

#include "platform/packages/pool/object_pool.h"
#include "platform/packages/pool/pools.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "player/player_messages.h"
#include "player/robot_names.h"

namespace game {

// The same instance flies many times, so the flag left from its last hit must be cleared here, or
// the new flight would ignore every contact.
void Bullet::OnSpawned() {
  spent_ = false;
  engine::Pools::Despawn(robot::kBulletPool, gameObject(), DestroyTime);
}

// Stops the body, so that speed left from this flight does not add to the next push.
void Bullet::OnDespawned() {
  if (engine::RigidBody* body = GetComponent<engine::RigidBody>()) body->SetVelocity(engine::Vector3(0));
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
  if (spent_) return;
  spent_ = true;
  engine::GameObject& touched = other.gameObject();
  const engine::Vector3 here = transform().Position();
  if (TargetLayer.Contains(touched.Layer())) {
    // A target: its impact from the pool, the damage, and back to the pool at once.
    if (engine::GameObject* effect = ImpactEffect.Get())
      engine::Pools::Spawn(robot::kBulletPool, *effect, here, engine::math::Identity());
    // An object on a target layer may lack a handler for this message; the impact and the return
    // to the pool happen all the same.
    touched.SendMessage(kRecieveDamage, DamageAmount, engine::SendMessageOptions::DontRequireReceiver);
  } else if (engine::GameObject* effect = ImpactEffect.Get()) {
    // Anything else: a plain copy of the impact, no damage.
    world().Instantiate(*effect, here, engine::math::Identity());
  }
  engine::Pools::Despawn(robot::kBulletPool, gameObject());
}

void Bullet::Describe(engine::TypeBuilder<Bullet>& t) {
  t.Field("ImpactEffect", &Bullet::ImpactEffect);
  t.Field("TargetLayer", &Bullet::TargetLayer);
  t.Field("DamageAmount", &Bullet::DamageAmount);
  t.Field("DestroyTime", &Bullet::DestroyTime);
  t.Operation(engine::kOnSpawned, &Bullet::OnSpawned);
  t.Operation(engine::kOnDespawned, &Bullet::OnDespawned);
}

ENGINE_REGISTER(Bullet);

}  // namespace game

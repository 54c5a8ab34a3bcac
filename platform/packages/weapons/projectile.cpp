#include "platform/packages/weapons/projectile.h"

#include <algorithm>
#include <cmath>

#include "platform/packages/pool/object_pool.h"
#include "platform/packages/pool/pools.h"
#include "platform/packages/weapons/damage_record.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

ENGINE_REGISTER(Projectile);

void Projectile::Launch(GameObject* source) {
  source_ = source;
  velocity_ = transform().Forward() * Speed;
  removeAt_ = world().clock().Time() + std::max(0.0f, Lifetime);
  launched_ = true;
  hit_ = false;
}

void Projectile::OnSpawned() { Launch(nullptr); }

// Placed in a scene rather than fired: it flies from where it stands.
void Projectile::Start() {
  if (!launched_) Launch(nullptr);
}

bool Projectile::IsSource(const GameObject& object) const {
  const GameObject* source = source_.Get();
  for (const GameObject* o = &object; o && source; o = o->Parent())
    if (o == source) return true;
  return false;
}

bool Projectile::FirstRayHit(Vector3 from, Vector3 direction, float distance, RaycastHit& out) const {
  for (const RaycastHit& h : Physics::RaycastAll(from, direction, distance, HitMask, QueryTriggers::Ignore))
    if (h.gameObject() && !IsSource(*h.gameObject())) {
      out = h;
      return true;
    }
  return false;
}

// 1. Out of time: gone. 2. Fall, when it has gravity. 3. Sweep the way of this step; the first
// volume met that is not the source is hit. 4. Otherwise move on.
void Projectile::FixedUpdate() {
  if (hit_) return;
  if (world().clock().Time() >= removeAt_) return Remove();
  const float dt = world().clock().FixedDeltaTime();
  if (UseGravity) velocity_ += Physics::Gravity() * dt;
  const Vector3 from = transform().Position();
  const float distance = glm::length(velocity_) * dt;
  if (distance <= 0) return;
  const Vector3 direction = velocity_ / glm::length(velocity_);

  RaycastHit hit;
  bool found = Radius > 0 && Physics::SphereCast(from, Radius, direction, distance, hit, HitMask, QueryTriggers::Ignore);
  // A ray when it has no radius, or when the sphere met the shooter first: along the centre
  // line, past the shooter.
  if (Radius <= 0 || (found && hit.gameObject() && IsSource(*hit.gameObject())))
    found = FirstRayHit(from, direction, distance, hit);
  if (found && hit.gameObject()) {
    const Vector3 point = Radius > 0 && hit.distance > 0 ? from + direction * hit.distance : hit.point;
    return Hit(*hit.gameObject(), point, hit.normal);
  }
  transform().SetPosition(from + velocity_ * dt);
}

void Projectile::Hit(GameObject& target, Vector3 point, Vector3 normal) {
  hit_ = true;
  transform().SetPosition(point);
  DamageRecord record;
  record.Damage = Damage;
  record.Point = point;
  record.Direction = glm::length(velocity_) > 0 ? glm::normalize(velocity_) : transform().Forward();
  record.Source = source_;
  target.SendMessage(kTakeDamage, RecordArgOf(record), SendMessageOptions::DontRequireReceiver);

  if (const GameObject* effect = ImpactEffect.Get()) {
    const Vector3 facing = glm::length(normal) > 0 ? normal : -record.Direction;
    const Quaternion rotation = math::LookRotation(facing, std::abs(facing.y) > 0.99f ? math::Forward() : math::Up());
    // Pooled projectiles take their effect from the same pool.
    if (ObjectPool* pool = Pools::OwnerOf(gameObject()))
      pool->Spawn(*effect, point, rotation);
    else
      world().Instantiate(*effect, point, rotation);
  }
  Remove();
}

void Projectile::Remove() {
  hit_ = true;
  velocity_ = Vector3(0);
  launched_ = false;
  if (Pools::OwnerOf(gameObject()))
    Pools::Despawn(gameObject());
  else
    world().Destroy(&gameObject());
}

}  // namespace engine

#pragma once
// A fired projectile. Every physics step it moves along its velocity (falling when it has
// gravity) and sweeps the way it moved with a sphere of its radius (a ray when the radius is 0)
// against its HitMask, ignoring trigger volumes and the object that fired it. At the first
// volume met it:
//   1. sends "TakeDamage" with a DamageRecord (its Damage, the point, its direction, the
//      source) to the object of that volume, no receiver required;
//   2. places its impact effect at the point, facing back along the surface normal (from the
//      pool it came from, or a plain copy);
//   3. removes itself (back to its pool, or destroyed).
// Unless it hits something first, it removes itself after Lifetime seconds of scaled time.
#include <string>

#include "platform/core/math.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/handle.h"
#include "platform/scene/register.h"

namespace engine {

class Projectile final : public Behaviour {
  ENGINE_TYPE(Projectile, Behaviour)
 public:
  float Speed = 30;           // units per second, along the object's forward axis when fired
  int Damage = 10;
  LayerMask HitMask{0xFFFFFFFFu & ~(1u << 2)};  // every layer but "Ignore Raycast"
  float Radius = 0.1f;
  float Lifetime = 5;         // seconds
  bool UseGravity = false;
  Ref<GameObject> ImpactEffect;  // template, optional

  // Sets it flying from where it stands along its forward axis; `source` (the firing object
  // and everything under it) is never hit. The launcher calls it; so does a spawn by the pool.
  void Launch(GameObject* source);
  void OnSpawned();

  Vector3 Velocity() const { return velocity_; }
  bool HasHit() const { return hit_; }

  static void Describe(TypeBuilder<Projectile>& t) {
    t.Field("Speed", &Projectile::Speed);
    t.Field("Damage", &Projectile::Damage);
    t.Field("HitMask", &Projectile::HitMask);
    t.Field("Radius", &Projectile::Radius);
    t.Field("Lifetime", &Projectile::Lifetime);
    t.Field("UseGravity", &Projectile::UseGravity);
    t.Field("ImpactEffect", &Projectile::ImpactEffect);
    t.Operation("OnSpawned", &Projectile::OnSpawned);
  }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  bool IsSource(const GameObject& object) const;
  bool FirstRayHit(Vector3 from, Vector3 direction, float distance, RaycastHit& out) const;
  void Hit(GameObject& target, Vector3 point, Vector3 normal);
  void Remove();

  Vector3 velocity_{0};
  Ref<GameObject> source_;
  double removeAt_ = 0;
  bool launched_ = false;
  bool hit_ = false;
};

}  // namespace engine

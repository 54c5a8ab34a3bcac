#pragma once
// A projectile launcher: Fire() sends a copy of its projectile template out of its muzzle,
// with the launcher's speed, damage and hit mask, at most FireRate times per second (scaled
// time). The copy comes from the pool named PoolName when one is set, else it is a plain copy.
// The projectile never hits Source (by default the launcher's top-most object: the enemy or
// the player form carrying it). "Fire" can be called by name (animation events).
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/handle.h"
#include "platform/scene/register.h"

namespace engine {

class WeaponLauncher final : public Behaviour {
  ENGINE_TYPE(WeaponLauncher, Behaviour)
 public:
  Ref<GameObject> ProjectileTemplate;
  Ref<GameObject> Muzzle;   // where projectiles leave, facing its forward axis; default: this object
  Ref<GameObject> Source;   // never hit by its projectiles; default: this object's top-most ancestor
  float Speed = 30;
  int Damage = 10;
  float FireRate = 2;       // shots per second; 0: no limit
  LayerMask HitMask{0xFFFFFFFFu & ~(1u << 2)};
  std::string PoolName;     // empty: plain copies

  // The projectile fired, or null when the launcher is cooling down or has no template.
  GameObject* Fire();
  bool CanFire() const;
  int ShotsFired() const { return shots_; }

  static void Describe(TypeBuilder<WeaponLauncher>& t) {
    t.Field("ProjectileTemplate", &WeaponLauncher::ProjectileTemplate);
    t.Field("Muzzle", &WeaponLauncher::Muzzle);
    t.Field("Source", &WeaponLauncher::Source);
    t.Field("Speed", &WeaponLauncher::Speed);
    t.Field("Damage", &WeaponLauncher::Damage);
    t.Field("FireRate", &WeaponLauncher::FireRate);
    t.Field("HitMask", &WeaponLauncher::HitMask);
    t.Field("PoolName", &WeaponLauncher::PoolName);
    t.Operation("Fire", &WeaponLauncher::FireByName);
  }

 private:
  void FireByName() { Fire(); }

  double nextShot_ = 0;
  int shots_ = 0;
};

}  // namespace engine

#include "platform/packages/weapons/weapon_launcher.h"

#include "platform/core/log.h"
#include "platform/packages/pool/pools.h"
#include "platform/packages/weapons/projectile.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

ENGINE_REGISTER(WeaponLauncher);

bool WeaponLauncher::CanFire() const { return world().clock().Time() >= nextShot_; }

// 1. Not while cooling down; 2. a template is needed; 3. a copy at the muzzle (pooled or plain);
// 4. it takes the launcher's speed, damage and mask and is launched; 5. the next shot waits.
GameObject* WeaponLauncher::Fire() {
  if (!CanFire()) return nullptr;
  const GameObject* templ = ProjectileTemplate.Get();
  if (!templ) {
    Log::Warning("Weapon launcher on " + gameObject().Path() + " has no projectile template; nothing fired");
    return nullptr;
  }
  const Transform& muzzle = Muzzle ? Muzzle->transform() : transform();
  GameObject* shot = PoolName.empty() ? world().Instantiate(*templ, muzzle.Position(), muzzle.Rotation())
                                      : Pools::Spawn(PoolName, *templ, muzzle.Position(), muzzle.Rotation());
  if (!shot) return nullptr;
  GameObject* source = Source.Get();
  if (!source) {
    source = &gameObject();
    while (source->Parent()) source = source->Parent();
  }
  if (Projectile* projectile = shot->GetComponent<Projectile>()) {
    projectile->Speed = Speed;
    projectile->Damage = Damage;
    projectile->HitMask = HitMask;
    projectile->Launch(source);
  } else {
    Log::Warning("Weapon launcher on " + gameObject().Path() + ": " + templ->Name() + " has no Projectile; it does not fly");
  }
  nextShot_ = world().clock().Time() + (FireRate > 0 ? 1.0 / FireRate : 0.0);
  ++shots_;
  return shot;
}

}  // namespace engine

#pragma once
// The look (aiming) component: every frame after the updates it turns its object (a turret, a
// gun, an enemy's upper body) towards its target, within MaxYaw to either side and MaxPitch up
// or down of the rest rotation it woke with, at TurnSpeed degrees per second (0: at once).
// Without a target, or with the target beyond Range, it turns back to rest. A launcher on this
// object or below it then fires along the look.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/register.h"

namespace engine {

class WeaponLook final : public Behaviour {
  ENGINE_TYPE(WeaponLook, Behaviour)
 public:
  Ref<GameObject> Target;
  Vector3 TargetOffset{0};  // added to the target's position (aim at the chest, not the feet)
  float TurnSpeed = 180;    // degrees per second; 0: at once
  float MaxYaw = 180;       // degrees either side of rest
  float MaxPitch = 60;      // degrees up or down of rest
  float Range = 0;          // 0: any distance

  // Whether it points at the target (within a degree), the limits allowing.
  bool OnTarget() const { return onTarget_; }
  // Yaw and pitch from rest, in degrees (positive: right, up), as it stands now.
  Vector2 Angles() const { return angles_; }

  static void Describe(TypeBuilder<WeaponLook>& t) {
    t.Field("Target", &WeaponLook::Target);
    t.Field("TargetOffset", &WeaponLook::TargetOffset);
    t.Field("TurnSpeed", &WeaponLook::TurnSpeed);
    t.Field("MaxYaw", &WeaponLook::MaxYaw);
    t.Field("MaxPitch", &WeaponLook::MaxPitch);
    t.Field("Range", &WeaponLook::Range);
  }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Quaternion rest_{1, 0, 0, 0};
  Vector2 angles_{0};
  bool onTarget_ = false;
};

}  // namespace engine

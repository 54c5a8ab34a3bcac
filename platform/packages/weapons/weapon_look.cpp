/*
 * Each late update measures the target's direction as yaw and pitch in the frame of the rest
 * rotation saved on waking, limits both, and turns the local rotation towards the result. The
 * reported angles are read back from the rotation just set, so they trail the goal while a turn is
 * under way.
 */
#include "platform/packages/weapons/weapon_look.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

ENGINE_REGISTER(WeaponLook);

namespace {
constexpr float kDegrees = 57.29577951f;
}

void WeaponLook::Awake() { rest_ = transform().LocalRotation(); }

// 1. The wanted yaw and pitch: the target's direction seen from the rest rotation (rest itself
// without a target in range); 2. clamped to the limits; 3. turned towards at TurnSpeed.
void WeaponLook::LateUpdate() {
  Vector2 wanted(0);
  bool aiming = false;
  if (GameObject* target = Target.Get(); target && target->ActiveInHierarchy()) {
    const Vector3 toTarget = target->transform().Position() + TargetOffset - transform().Position();
    const float distance = glm::length(toTarget);
    // A target at almost the same point gives no direction to divide out, so it is treated as no
    // target.
    if (distance > 1e-4f && (Range <= 0 || distance <= Range)) {
      const Transform* parent = transform().Parent();
      const Quaternion restWorld = parent ? parent->Rotation() * rest_ : rest_;
      const Vector3 d = glm::inverse(restWorld) * (toTarget / distance);
      wanted = Vector2(std::atan2(d.x, d.z) * kDegrees, std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees);
      aiming = true;
    }
  }
  const Vector2 clamped(math::Clamp(wanted.x, -MaxYaw, MaxYaw), math::Clamp(wanted.y, -MaxPitch, MaxPitch));
  // Pitch is negated because a positive turn about x tips the forward axis down, while wanted.y is
  // positive upwards.
  const Quaternion goal = rest_ * math::Euler(-clamped.y, clamped.x, 0);
  const Quaternion now = TurnSpeed > 0
                             ? math::RotateTowards(transform().LocalRotation(), goal, TurnSpeed * world().clock().DeltaTime())
                             : goal;
  transform().SetLocalRotation(now);

  const Vector3 f = glm::inverse(rest_) * (now * math::Forward());
  angles_ = Vector2(std::atan2(f.x, f.z) * kDegrees, std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * kDegrees);
  // Compares with the unclamped wish: a target at yaw 90 with MaxYaw 45 leaves a gap of 45, so it
  // does not count.
  onTarget_ = aiming && std::abs(wanted.x - angles_.x) < 1 && std::abs(wanted.y - angles_.y) < 1;
}

}  // namespace engine

#pragma once
// What a projectile's hit carries to the object it hit, in the message "TakeDamage". A receiver
// declared with a DamageRecord gets all of it; one declared with a number gets `Damage`.
#include "platform/core/math.h"
#include "platform/scene/arg.h"
#include "platform/scene/handle.h"

namespace engine {

class GameObject;

inline constexpr const char* kTakeDamage = "TakeDamage";

struct DamageRecord final : ArgRecord {
  int Damage = 0;
  Vector3 Point{0};      // where it hit
  Vector3 Direction{0};  // the way it was flying (unit length)
  Ref<GameObject> Source;  // the launcher's object that fired it, while it exists

  const char* RecordName() const override { return "DamageRecord"; }
  float Number() const override { return static_cast<float>(Damage); }
};

}  // namespace engine

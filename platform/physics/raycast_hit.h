#pragma once
// What a ray or sphere cast reports about the volume it met.
#include "platform/core/math.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct RaycastHit {
  Vector3 point{0};     // where the ray (or the cast sphere's surface) touched the volume
  Vector3 normal{0};    // surface normal there, unit length, pointing back towards the caster
  float distance = 0;   // along the direction, from the origin
  Collider* collider = nullptr;  // valid until the volume is destroyed; use it in the same frame

  GameObject* gameObject() const;
  Transform* transform() const;
  RigidBody* rigidBody() const;  // the body moving the volume, if any
};

}  // namespace engine

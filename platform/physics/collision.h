#pragma once
// A contact between two solid volumes, as told to each side's behaviours.
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;

struct ContactPoint {
  Vector3 point{0};
  Vector3 normal{0};  // points from the other volume towards this one
  float separation = 0;
};

struct Collision {
  Collider* collider = nullptr;     // the other volume
  Collider* thisCollider = nullptr; // the volume of the side being told
  RigidBody* rigidBody = nullptr;   // the body moving the other volume, if any
  GameObject* gameObject = nullptr; // the other volume's object
  Vector3 relativeVelocity{0};      // the other side's velocity minus this side's
  std::vector<ContactPoint> contacts;  // empty for the end of a contact
};

}  // namespace engine

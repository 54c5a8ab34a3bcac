#pragma once
// A capsule-shaped collision volume: `height` end to end (caps included) along `direction`
// (0 x, 1 y, 2 z), `radius` across, around `center`. Characters change height and centre at run
// time (crouching); the simulation and queries take the new shape at once.
#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  ENGINE_TYPE(CapsuleCollider, Collider)
 public:
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  void SetDirection(int direction);
  ColliderShape Shape() const override;

  static void Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Field("center", &CapsuleCollider::center_);
    t.Field("radius", &CapsuleCollider::radius_);
    t.Field("height", &CapsuleCollider::height_);
    t.Field("direction", &CapsuleCollider::direction_);
  }

 private:
  Vector3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace engine

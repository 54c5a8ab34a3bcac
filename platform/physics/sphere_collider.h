#pragma once
// A sphere-shaped collision volume of `radius` around `center`, in the object's frame.
#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_TYPE(SphereCollider, Collider)
 public:
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  ColliderShape Shape() const override;

  static void Describe(TypeBuilder<SphereCollider>& t) {
    t.Field("center", &SphereCollider::center_);
    t.Field("radius", &SphereCollider::radius_);
  }

 private:
  Vector3 center_{0};
  float radius_ = 0.5f;
};

}  // namespace engine

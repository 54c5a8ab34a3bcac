#pragma once
// A box-shaped collision volume: `size` on each axis around `center`, in the object's frame.
#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_TYPE(BoxCollider, Collider)
 public:
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);
  Vector3 Size() const { return size_; }
  void SetSize(Vector3 size);
  ColliderShape Shape() const override;

  static void Describe(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center_);
    t.Field("size", &BoxCollider::size_);
  }

 private:
  Vector3 center_{0};
  Vector3 size_{1};
};

}  // namespace engine

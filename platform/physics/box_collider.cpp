/*
 * Holds a box's centre and size and hands them out as a shape; setters report a change only when
 * the value differs.
 */
#include "platform/physics/box_collider.h"

namespace engine {

ENGINE_REGISTER(BoxCollider);

void BoxCollider::SetCenter(Vector3 center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

}  // namespace engine

/*
 * Holds a capsule's measurements and hands them out as a shape. Each setter returns early on an
 * equal value, so setting the same height every frame causes no refresh.
 */
#include "platform/physics/capsule_collider.h"

namespace engine {

ENGINE_REGISTER(CapsuleCollider);

void CapsuleCollider::SetCenter(Vector3 center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  ShapeChanged();
}

// Stored as given; ScaleShape later clamps it to 0..2.
void CapsuleCollider::SetDirection(int direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

}  // namespace engine

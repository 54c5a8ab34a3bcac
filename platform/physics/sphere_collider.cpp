/*
 * Keeps a sphere's centre and radius and hands them out as a ColliderShape, with setters that
 * report a shape change only when the value really differs.
 */
#include "platform/physics/sphere_collider.h"

namespace engine {

ENGINE_REGISTER(SphereCollider);

void SphereCollider::SetCenter(Vector3 center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

}  // namespace engine

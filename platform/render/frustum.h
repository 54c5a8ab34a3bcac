#pragma once
// The six planes of a camera's view volume, taken from its view-projection matrix, and the test
// of a box against them.
#include <array>

#include "platform/core/math.h"
#include "platform/render/aabb.h"

namespace engine {

class Frustum {
 public:
  // Planes as (normal, distance) with the normal pointing inside: left, right, bottom, top, near, far.
  static Frustum FromViewProjection(const Matrix4& viewProjection);

  // False only when the box lies wholly outside one of the planes (a box near a corner outside
  // the volume may still count as inside: the test is conservative).
  bool Intersects(const Aabb& box) const;
  bool Contains(Vector3 point) const;

  const std::array<Vector4, 6>& Planes() const { return planes_; }

 private:
  std::array<Vector4, 6> planes_{};
};

}  // namespace engine

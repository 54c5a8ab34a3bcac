#include "platform/render/frustum.h"

namespace engine {

Frustum Frustum::FromViewProjection(const Matrix4& m) {
  // Rows of the matrix (glm stores columns): a clip-space bound -w <= x <= w becomes the plane
  // row3 + row0 >= 0, and so on for each side.
  auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  Frustum f;
  f.planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
               row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (Vector4& p : f.planes_) {
    float len = glm::length(Vector3(p));
    if (len > 0) p /= len;
  }
  return f;
}

bool Frustum::Intersects(const Aabb& box) const {
  for (const Vector4& p : planes_) {
    // The corner furthest along the plane's inward normal.
    Vector3 far(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                p.z >= 0 ? box.max.z : box.min.z);
    if (glm::dot(Vector3(p), far) + p.w < 0) return false;
  }
  return true;
}

bool Frustum::Contains(Vector3 point) const {
  for (const Vector4& p : planes_)
    if (glm::dot(Vector3(p), point) + p.w < 0) return false;
  return true;
}

}  // namespace engine

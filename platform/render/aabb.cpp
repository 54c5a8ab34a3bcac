#include "platform/render/aabb.h"

namespace engine {

Aabb Aabb::Transformed(const Matrix4& m) const {
  // Centre moved by the matrix; half-size grown by the absolute value of each axis column.
  Vector3 c = Vector3(m * Vector4(Center(), 1));
  Vector3 e = Extents();
  Vector3 half(0);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) half[row] += std::fabs(m[col][row]) * e[col];
  return {c - half, c + half};
}

}  // namespace engine

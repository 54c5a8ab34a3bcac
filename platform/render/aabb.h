#pragma once
// An axis-aligned box given by its corners: the extent of a mesh, locally or in the world.
#include <algorithm>

#include "platform/core/math.h"

namespace engine {

struct Aabb {
  Vector3 min{0};
  Vector3 max{0};

  Vector3 Center() const { return (min + max) * 0.5f; }
  Vector3 Extents() const { return (max - min) * 0.5f; }
  Vector3 Size() const { return max - min; }
  // The box around this one after `m` moves, turns and scales it.
  Aabb Transformed(const Matrix4& m) const;
  bool operator==(const Aabb&) const = default;
};

}  // namespace engine

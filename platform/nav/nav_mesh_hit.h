#pragma once
// What sampling the navigation mesh found.
#include <limits>

#include "platform/core/math.h"

namespace engine {

struct NavMeshHit {
  // Found: the nearest point of the mesh. Not found: the position that was sampled, unchanged.
  Vector3 position{0};
  Vector3 normal{0};  // up on the mesh; zero when not found
  // From the sampled position to `position`; infinity when not found.
  float distance = std::numeric_limits<float>::infinity();
  int mask = 0;  // the area bit of the polygon found (1 for walkable ground)
  bool hit = false;
};

}  // namespace engine

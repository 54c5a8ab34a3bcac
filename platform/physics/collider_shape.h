#pragma once
// The geometry of a collision volume in its object's frame, before the object's scale: what each
// collider type describes and what the simulation, bounds and navigation building are made from.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/bounds.h"

namespace engine {

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 center{0};
  Vector3 size{1};      // box
  float radius = 0.5f;  // sphere, capsule
  float height = 2;     // capsule, end to end
  int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
  // Triangle mesh: vertices in the object's frame, three indices per triangle.
  const std::vector<Vector3>* vertices = nullptr;
  const std::vector<int>* triangles = nullptr;
  uint64_t meshVersion = 0;

  bool operator==(const ColliderShape& o) const;
};

// A shape placed in the world: its object's position, rotation and lossy scale.
struct ShapePlacement {
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1};
};

// The shape's dimensions with the scale applied (radius by the largest scale across the axis).
struct ScaledShape {
  Vector3 center{0};
  Vector3 halfExtents{0.5f};
  float radius = 0.5f;
  float halfHeight = 1;  // capsule: half the distance between the cap centres
};
ScaledShape ScaleShape(const ColliderShape& shape, Vector3 scale);

// World bounding box of the shape.
Bounds ShapeBounds(const ColliderShape& shape, const ShapePlacement& placement);
// World-space triangles of the shape (spheres and capsules approximated), appended.
void AppendShapeTriangles(const ColliderShape& shape, const ShapePlacement& placement,
                          std::vector<Vector3>& vertices, std::vector<int>& indices);

}  // namespace engine

#pragma once
// The built-in meshes that content builds its robots, lizards, cars and levels from. Each is
// centred on its object, in the object's own units:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2, along Y
//   Cylinder  diameter 1, height 2, along Y
//   Plane     10 x 10 in X and Z, facing up
//   Quad      1 x 1 in X and Y, facing -Z (towards a camera that looks along +Z)
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/aabb.h"
#include "platform/scene/field_traits.h"

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Quad };
ENGINE_ENUM_NAMES(PrimitiveMesh, "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad")

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

// Front faces wind counter-clockwise as seen on screen (so the plain cross product of two edges
// points into the mesh, the world being left-handed).
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  Aabb bounds;
};

// Built once, on first use.
const MeshData& BuiltInMesh(PrimitiveMesh kind);

}  // namespace engine

#pragma once
// The static geometry a navigation mesh is made from: the triangles of every solid volume that
// no rigid body moves and no agent carries, on the given layers, in the scene or one subtree,
// leaving out objects on their way to destruction.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/nav/nav_mesh_build_settings.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::nav_detail {

struct NavGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  int volumes = 0;
};

NavGeometry CollectNavGeometry(const World& world, const GameObject* root, uint32_t layerMask);

// What a mesh built from this geometry with these settings depends on, as one number: the
// vertices (to a tenth of a millimetre), the triangles, the settings and the mesh format.
uint64_t NavGeometryHash(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

}  // namespace engine::nav_detail

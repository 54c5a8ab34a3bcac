#pragma once
// A built navigation mesh: Detour's mesh and a query over it.
#include <memory>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/core/math.h"
#include "platform/nav/nav_mesh_build_settings.h"

namespace engine::nav_detail {

class NavMeshData {
 public:
  NavMeshData(dtNavMesh* mesh, dtNavMeshQuery* query, int polygons);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  dtNavMesh* Mesh() const { return mesh_; }
  dtNavMeshQuery* Query() const { return query_; }
  int Polygons() const { return polygons_; }
  // The nearest point of the mesh inside the box around `point`; false when there is none.
  bool Nearest(Vector3 point, Vector3 halfExtents, const dtQueryFilter& filter, dtPolyRef& ref, Vector3& nearest) const;

 private:
  dtNavMesh* mesh_;
  dtNavMeshQuery* query_;
  int polygons_;
};

// A filter letting through the polygons of the areas in the mask (-1: all).
dtQueryFilter FilterFor(int areaMask);

// Recast over the triangles; null with the reason in `problem` when nothing walkable comes out.
std::unique_ptr<NavMeshData> BuildNavMeshData(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                                              const NavMeshBuildSettings& settings, std::string& problem);

}  // namespace engine::nav_detail

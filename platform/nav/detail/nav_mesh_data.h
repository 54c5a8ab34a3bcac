#pragma once
// A built navigation mesh: Detour's mesh and a query over it.
#include <cstdint>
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

// Raised with any change to how BuildNavMeshData turns geometry into a mesh, so that meshes
// baked before it count as stale.
constexpr int kBuildVersion = 1;

// Recast over the triangles; null with the reason in `problem` when nothing walkable comes out.
std::unique_ptr<NavMeshData> BuildNavMeshData(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                                              const NavMeshBuildSettings& settings, std::string& problem);

// Detour's mesh and a query over one tile's data (taken over, freed on failure).
std::unique_ptr<NavMeshData> MakeNavMeshData(unsigned char* data, int dataSize, int polygons, std::string& problem);

// A baked mesh file: a header with the hash of the geometry and settings it was built from,
// then Detour's tile as it is.
bool WriteNavMeshFile(const NavMeshData& mesh, uint64_t hash, const std::string& path, std::string& problem);
// The hash a file was baked with, without loading the mesh; false when it is missing or unreadable.
bool ReadNavMeshFileHash(const std::string& path, uint64_t& hash);
// The problem of a file that is not there.
inline constexpr const char* kNoNavMeshFile = "there is no such file";
// The mesh of a file baked with `hash`; null with the reason in `problem` when there is no such
// file, it was baked with another hash, or it does not load.
std::unique_ptr<NavMeshData> ReadNavMeshFile(const std::string& path, uint64_t hash, std::string& problem);

}  // namespace engine::nav_detail

/*
 * Owns a Detour mesh with its query, answers nearest-point lookups over them, and turns area masks
 * into query filters.
 */
#include "platform/nav/detail/nav_mesh_data.h"

namespace engine::nav_detail {

NavMeshData::NavMeshData(dtNavMesh* mesh, dtNavMeshQuery* query, int polygons)
    : mesh_(mesh), query_(query), polygons_(polygons) {}

NavMeshData::~NavMeshData() {
  // The query keeps a pointer to the mesh, so it goes first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

bool NavMeshData::Nearest(Vector3 point, Vector3 halfExtents, const dtQueryFilter& filter, dtPolyRef& ref,
                          Vector3& nearest) const {
  ref = 0;
  float out[3];
  // Detour can report success with a zero ref when the box holds no matching polygon.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, out)) || !ref) return false;
  nearest = {out[0], out[1], out[2]};
  return true;
}

dtQueryFilter FilterFor(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
  filter.setExcludeFlags(0);
  return filter;
}

}  // namespace engine::nav_detail

// Recast, step by step, over one tile: voxels of the geometry, walkable spans, regions,
// contours, polygons with their height detail, then Detour's mesh.
#include <Recast.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/detail/nav_mesh_data.h"

namespace engine::nav_detail {
namespace {

// A level far larger than this grid gets coarser cells rather than gigabytes of voxels.
constexpr double kMaxCells = 2048.0 * 2048.0;
// Detour's own limit for one polygon; dtCreateNavMeshData refuses more.
constexpr int kVertsPerPoly = 6;

// Owns the intermediate results, so each early return of the build frees what exists so far;
// Recast's free functions accept null. The context is made with false, which turns its logging and
// timers off.
struct Recast {
  rcContext context{false};
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~Recast() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

// The cell size has to be settled first, because the cell height and the voxel counts are derived
// from it.
rcConfig MakeConfig(const NavMeshBuildSettings& s, const float* bmin, const float* bmax) {
  rcConfig cfg{};
  cfg.cs = s.cellSize > 0 ? s.cellSize : std::max(s.agentRadius / 3.0f, 0.05f);
  int w = 0, h = 0;
  rcCalcGridSize(bmin, bmax, cfg.cs, &w, &h);
  // Applies to a cell size from the settings too. A grid of 4096 by 4096 has four times the
  // allowed cells, so the size is multiplied by sqrt(4) = 2, which brings it back to about 2048 by
  // 2048.
  if (static_cast<double>(w) * h > kMaxCells) cfg.cs *= static_cast<float>(std::sqrt(static_cast<double>(w) * h / kMaxCells));
  cfg.ch = s.cellHeight > 0 ? s.cellHeight : cfg.cs * 0.5f;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so the mesh errs towards leaving out places
  // the agent cannot use. With cells 0.25 high, a height of 1.8 becomes 8 voxels and a climb of
  // 0.4 becomes 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // The setting is an area in world units and Recast wants cells: 2 with cells of 0.25 gives 32.
  // The merge area below is already in cells, so the ground it covers grows with the cell size.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  // Computed again because the cell size may have grown since the first count.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

}  // namespace

// Returns null and sets problem when a step fails. The indices come in threes and must refer to
// entries of vertices.
std::unique_ptr<NavMeshData> BuildNavMeshData(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                                              const NavMeshBuildSettings& s, std::string& problem) {
  if (triangles.empty()) {
    problem = "there is no static geometry to walk on";
    return nullptr;
  }
  // Reads the vector as one run of floats, so Vector3 must stay three packed floats with x first.
  const float* verts = &vertices.front().x;
  const int nv = static_cast<int>(vertices.size());
  const int nt = static_cast<int>(triangles.size() / 3);
  float bmin[3], bmax[3];
  rcCalcBounds(verts, nv, bmin, bmax);
  const rcConfig cfg = MakeConfig(s, bmin, bmax);
  Recast r;

  // 1. Voxels of every triangle, marked walkable where the slope allows.
  r.solid = rcAllocHeightfield();
  if (!r.solid || !rcCreateHeightfield(&r.context, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    problem = "the voxel grid could not be made";
    return nullptr;
  }
  // Zero means not walkable. Triangles that are too steep or face downwards keep it, yet they are
  // still voxelised below and so block the way as obstacles.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&r.context, cfg.walkableSlopeAngle, verts, nv, triangles.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&r.context, verts, nv, triangles.data(), areas.data(), nt, *r.solid, cfg.walkableClimb)) {
    problem = "the geometry could not be voxelised";
    return nullptr;
  }
  // 2. Walkable spans: low obstacles stepped over, ledges and low ceilings left out.
  rcFilterLowHangingWalkableObstacles(&r.context, cfg.walkableClimb, *r.solid);
  // The filter before this one only makes spans walkable, while this one and the next only clear
  // them, so they must run after it to have the last word.
  rcFilterLedgeSpans(&r.context, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&r.context, cfg.walkableHeight, *r.solid);
  r.compact = rcAllocCompactHeightfield();
  // Erosion pulls the walkable area back from walls and edges by the agent's radius, so that paths
  // can treat the agent as a point.
  if (!r.compact || !rcBuildCompactHeightfield(&r.context, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.compact) ||
      !rcErodeWalkableArea(&r.context, cfg.walkableRadius, *r.compact)) {
    problem = "the walkable area could not be found";
    return nullptr;
  }
  // 3. Regions, contours, polygons and their height detail.
  r.contours = rcAllocContourSet();
  r.polys = rcAllocPolyMesh();
  r.detail = rcAllocPolyMeshDetail();
  // Each step reads the result of the one before, and the chain stops at the first failure. The
  // border size is 0 because a single tile has no neighbours to join.
  if (!rcBuildDistanceField(&r.context, *r.compact) ||
      !rcBuildRegions(&r.context, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&r.context, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours) ||
      !rcBuildPolyMesh(&r.context, *r.contours, cfg.maxVertsPerPoly, *r.polys) ||
      !rcBuildPolyMeshDetail(&r.context, *r.polys, *r.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.detail)) {
    problem = "the walkable area could not be turned into polygons";
    return nullptr;
  }
  // Caught here because Detour also refuses a mesh without polygons, which would end in the
  // message about size below.
  if (r.polys->npolys == 0) {
    problem = "nothing in the static geometry is walkable";
    return nullptr;
  }
  // 4. Area 0 (walkable ground) with its area bit as flags.
  for (int i = 0; i < r.polys->npolys; ++i) {
    // RC_WALKABLE_AREA is 63, too large a shift for the flag below. As area 0 the polygon gets
    // flag 1; with no flag set, Detour's query filters would pass over it.
    if (r.polys->areas[i] == RC_WALKABLE_AREA) r.polys->areas[i] = 0;
    r.polys->flags[i] = static_cast<unsigned short>(1u << r.polys->areas[i]);
  }
  // 5. Detour's mesh of one tile.
  dtNavMeshCreateParams params{};
  params.verts = r.polys->verts;
  params.vertCount = r.polys->nverts;
  params.polys = r.polys->polys;
  params.polyAreas = r.polys->areas;
  params.polyFlags = r.polys->flags;
  params.polyCount = r.polys->npolys;
  params.nvp = r.polys->nvp;
  params.detailMeshes = r.detail->meshes;
  params.detailVerts = r.detail->verts;
  params.detailVertsCount = r.detail->nverts;
  params.detailTris = r.detail->tris;
  params.detailTriCount = r.detail->ntris;
  // These three are in world units, unlike the voxel counts of the same names in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, r.polys->bmin);
  rcVcopy(params.bmax, r.polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  // Detour indexes a tile's vertices with 16 bits, so a mesh with too many of them fails here.
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    problem = "the level is too large for one navigation tile";
    return nullptr;
  }
  // The data is a buffer of its own, so it outlives the Recast results freed on return.
  return MakeNavMeshData(data, dataSize, r.polys->npolys, problem);
}

}  // namespace engine::nav_detail

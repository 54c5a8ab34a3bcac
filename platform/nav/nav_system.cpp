/*
 * Holds a world's navigation mesh and makes it lazily. The frame step and both queries go through
 * EnsureBuilt, which acts only while autoBuild_ is set: it takes the baked file if its hash fits,
 * or else builds from the whole scene. Build, Clear and a successful WriteBaked lower that flag,
 * so an explicit choice stands until a scene is loaded or unloaded. The mesh in scene_ may be
 * null, and the queries then return false.
 */
#include "platform/nav/nav_system.h"

#include "platform/core/log.h"
#include "platform/nav/detail/nav_geometry.h"
#include "platform/nav/detail/nav_mesh_data.h"
#include "platform/nav/detail/nav_scene.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

NavSystem::NavSystem(World& world) : world_(world), scene_(std::make_unique<nav_detail::NavScene>()) {}

NavSystem::~NavSystem() = default;

NavSystem& NavSystem::Of(World& world) {
  if (NavSystem* n = world.GetSystem<NavSystem>()) return *n;
  return world.AddSystem<NavSystem>(world);
}

void NavSystem::OnFrameStep(World&, float dt) {
  if (scene_->AgentCount() == 0) return;
  EnsureBuilt();
  scene_->Step(dt);
}

// The baked path goes with the mesh, so UseBaked has to be called again after an unload and before
// the next agent step or query.
void NavSystem::OnSceneUnloaded(World&) {
  scene_->SetMesh(nullptr);
  autoBuild_ = true;
  baked_.clear();
}

// A mesh already present survives this: EnsureBuilt then just lowers the flag.
void NavSystem::OnSceneLoaded(World&) { autoBuild_ = true; }

void NavSystem::EnsureBuilt() {
  if (!autoBuild_) return;
  // Lowered before the work, so a build that fails is not tried again on each frame or query.
  autoBuild_ = false;
  if (scene_->Mesh()) return;
  if (baked_.empty()) {
    BuildNow(settings_, nullptr, true);
    return;
  }
  // A baked mesh of the same geometry and settings loads in a fraction of a build's time.
  const std::string file = std::move(baked_);
  baked_.clear();
  // Needed even when the file proves good, because the hash over geometry and settings tells
  // whether it still fits.
  const nav_detail::NavGeometry geometry = nav_detail::CollectNavGeometry(world_, nullptr, settings_.layerMask);
  std::string problem;
  std::unique_ptr<nav_detail::NavMeshData> mesh =
      nav_detail::ReadNavMeshFile(file, nav_detail::NavGeometryHash(geometry, settings_), problem);
  if (mesh) {
    scene_->SetMesh(std::move(mesh));
    return;
  }
  if (problem != nav_detail::kNoNavMeshFile)
    Log::Warning("Navigation mesh " + file + " is stale (" + problem + "): built anew");
  BuildNow(settings_, nullptr, true);
}

void NavSystem::UseBaked(std::string file) { baked_ = std::move(file); }

// Bakes the whole scene with settings_, the same input EnsureBuilt hashes. The new mesh comes into
// use only once the file is written; on failure the current mesh and the flag stay as they were.
bool NavSystem::WriteBaked(const std::string& file) {
  const nav_detail::NavGeometry geometry = nav_detail::CollectNavGeometry(world_, nullptr, settings_.layerMask);
  std::string problem;
  std::unique_ptr<nav_detail::NavMeshData> mesh =
      nav_detail::BuildNavMeshData(geometry.vertices, geometry.triangles, settings_, problem);
  if (mesh && nav_detail::WriteNavMeshFile(*mesh, nav_detail::NavGeometryHash(geometry, settings_), file, problem)) {
    autoBuild_ = false;
    scene_->SetMesh(std::move(mesh));
    return true;
  }
  Log::Error("Navigation mesh " + file + " not written: " + problem);
  return false;
}

// Missing covers any failure to read the stored hash, and is returned before the cost of
// collecting the geometry.
NavMesh::Baked NavSystem::CheckBaked(const std::string& file) {
  uint64_t hash = 0;
  if (!nav_detail::ReadNavMeshFileHash(file, hash)) return NavMesh::Baked::Missing;
  const nav_detail::NavGeometry geometry = nav_detail::CollectNavGeometry(world_, nullptr, settings_.layerMask);
  return hash == nav_detail::NavGeometryHash(geometry, settings_) ? NavMesh::Baked::Current : NavMesh::Baked::Stale;
}

bool NavSystem::Build(const NavMeshBuildSettings& settings, GameObject* root) {
  autoBuild_ = false;
  return BuildNow(settings, root, false);
}

// The root of an earlier Build is not remembered: without one, this covers the whole scene.
bool NavSystem::Rebuild(GameObject* root) { return Build(settings_, root); }

// Settings are kept even when the build fails, and a failed build replaces the old mesh with none.
// Quiet mutes the error just for a scene without triangles.
bool NavSystem::BuildNow(const NavMeshBuildSettings& settings, GameObject* root, bool quiet) {
  settings_ = settings;
  // 1. The static geometry; 2. Recast over it; 3. the agents onto the new mesh.
  const nav_detail::NavGeometry geometry = nav_detail::CollectNavGeometry(world_, root, settings.layerMask);
  std::string problem;
  std::unique_ptr<nav_detail::NavMeshData> mesh =
      nav_detail::BuildNavMeshData(geometry.vertices, geometry.triangles, settings, problem);
  if (!mesh && !(quiet && geometry.triangles.empty())) {
    Log::Error("Navigation mesh of " + (root ? root->Path() : std::string("the scene")) + " not built: " + problem);
  }
  scene_->SetMesh(std::move(mesh));
  return scene_->Mesh() != nullptr;
}

void NavSystem::Clear() {
  autoBuild_ = false;
  scene_->SetMesh(nullptr);
}

bool NavSystem::IsBuilt() const { return scene_->Mesh() != nullptr; }
const NavMeshBuildSettings& NavSystem::Settings() const { return settings_; }
size_t NavSystem::AgentCount() const { return scene_->AgentCount(); }
size_t NavSystem::PolygonCount() const { return scene_->Mesh() ? static_cast<size_t>(scene_->Mesh()->Polygons()) : 0; }

bool NavSystem::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
  EnsureBuilt();
  hit = NavMeshHit();
  hit.position = source;
  const nav_detail::NavMeshData* mesh = scene_->Mesh();
  // Written as a negation so that a NaN distance is turned away too.
  if (!mesh || !(maxDistance >= 0)) return false;
  const dtQueryFilter filter = nav_detail::FilterFor(areaMask);
  dtPolyRef ref = 0;
  Vector3 nearest(0);
  if (!mesh->Nearest(source, Vector3(maxDistance), filter, ref, nearest)) return false;
  const float distance = glm::distance(source, nearest);
  // The reach is given per axis, so a point at offset (0.8, 0, 0.8) can be found for a maxDistance
  // of 1 although it is about 1.13 away.
  if (distance > maxDistance) return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  mesh->Mesh()->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
  hit.position = nearest;
  hit.normal = math::Up();
  hit.distance = distance;
  // Area 0 gives 1, area 3 gives 8.
  hit.mask = 1 << poly->getArea();
  hit.hit = true;
  return true;
}

// True does not mean that `to` was reached: a partial path also succeeds and ends at the closest
// point of its last polygon. Callers that care compare the last corner with their target.
bool NavSystem::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners, int areaMask) {
  constexpr int kMaxPolygons = 512;
  const Vector3 snap(4.0f, 4.0f, 4.0f);
  corners.clear();
  EnsureBuilt();
  const nav_detail::NavMeshData* mesh = scene_->Mesh();
  if (!mesh) return false;
  const dtQueryFilter filter = nav_detail::FilterFor(areaMask);
  // 1. Both ends onto the mesh; 2. the polygons between them; 3. the corners along them.
  dtPolyRef start = 0, end = 0;
  Vector3 startPoint(0), endPoint(0);
  if (!mesh->Nearest(from, snap, filter, start, startPoint) || !mesh->Nearest(to, snap, filter, end, endPoint)) return false;
  std::vector<dtPolyRef> polygons(kMaxPolygons);
  int polygonCount = 0;
  if (dtStatusFailed(mesh->Query()->findPath(start, end, &startPoint.x, &endPoint.x, &filter, polygons.data(),
                                              &polygonCount, kMaxPolygons)) ||
      polygonCount == 0)
    return false;
  Vector3 last = endPoint;
  if (polygons[polygonCount - 1] != end)  // partial: the nearest point of the last polygon reached
    mesh->Query()->closestPointOnPoly(polygons[polygonCount - 1], &endPoint.x, &last.x, nullptr);
  std::vector<float> points(kMaxPolygons * 3);
  int pointCount = 0;
  if (dtStatusFailed(mesh->Query()->findStraightPath(&startPoint.x, &last.x, polygons.data(), polygonCount, points.data(),
                                                      nullptr, nullptr, &pointCount, kMaxPolygons)))
    return false;
  // Three floats per corner: corner 2 sits at 6, 7 and 8.
  for (int i = 0; i < pointCount; ++i) corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
  return !corners.empty();
}

}  // namespace engine

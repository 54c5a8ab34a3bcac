#pragma once
// The running world's navigation mesh, for game code:
//
//   engine::NavMeshHit hit;
//   engine::NavMesh::SamplePosition(randomPoint, hit, 10, engine::NavMesh::kAllAreas);
//   agent->SetDestination(hit.position);
//
// The mesh is built from the static geometry (solid volumes without a rigid body, and not on an
// agent) when first needed after a scene loads, leaving out what is being destroyed; or at any
// time by Build / Rebuild, from the whole scene or from one subtree (one level).
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/nav/nav_mesh_build_settings.h"
#include "platform/nav/nav_mesh_hit.h"

namespace engine {

class GameObject;

class NavMesh {
 public:
  static constexpr int kAllAreas = -1;
  static constexpr int kWalkable = 1;  // the area bit of ordinary ground

  // The nearest point of the mesh within maxDistance of `source` on the areas of areaMask. When
  // there is none: false, and `hit` holds the source position unchanged with hit == false and
  // an infinite distance (see NavMeshHit).
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask = kAllAreas);

  // The corners of the shortest way on the mesh from `from` to `to` (each snapped to the mesh
  // within a few metres), `from` first and the reachable point nearest `to` last. False, with no
  // corners, when either end is off the mesh; a partial way (to the nearest reachable point) is
  // still true.
  static bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners, int areaMask = kAllAreas);

  // Builds the mesh (and places the agents on it); false, with the reason logged, when there is
  // nothing to walk on.
  static bool Build(const NavMeshBuildSettings& settings = {}, GameObject* root = nullptr);
  // Builds again with the settings of the last build.
  static bool Rebuild(GameObject* root = nullptr);
  static void Clear();
  static bool IsBuilt();

  // A mesh baked ahead, for a scene whose static geometry is known when its content is made.
  // UseBaked names the file that the next automatic build (after this scene loaded) loads
  // instead of building, when the file was baked from the same geometry and settings; from other
  // geometry it is built anew with a warning, and without a file built anew quietly. WriteBaked
  // builds the mesh of the scene now and writes it to the file. CheckBaked tells whether the
  // file holds the mesh of the scene as it stands.
  enum class Baked { Current, Stale, Missing };
  static void UseBaked(const std::string& file);
  static bool WriteBaked(const std::string& file);
  static Baked CheckBaked(const std::string& file);
};

}  // namespace engine

#pragma once
// The navigation system of a world: its navigation mesh and the agents walking on it. In each
// frame's OnFrameStep (after updates, routines and delayed calls) every enabled agent is
// stepped along its path, around other agents, and its object placed on the mesh surface.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_build_settings.h"
#include "platform/nav/nav_mesh_hit.h"
#include "platform/scene/system.h"

namespace engine {

class GameObject;
class World;
namespace nav_detail {
class NavScene;
struct Access;
}  // namespace nav_detail

class NavSystem final : public System {
 public:
  explicit NavSystem(World& world);
  ~NavSystem() override;

  // The world's navigation system; added to the world on first use.
  static NavSystem& Of(World& world);

  void OnFrameStep(World& world, float dt) override;
  void OnSceneUnloaded(World& world) override;
  void OnSceneLoaded(World& world) override;

  // See NavMesh for what these do.
  bool Build(const NavMeshBuildSettings& settings = {}, GameObject* root = nullptr);
  bool Rebuild(GameObject* root = nullptr);
  void Clear();
  bool IsBuilt() const;
  const NavMeshBuildSettings& Settings() const;
  bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
  bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners, int areaMask);

  void UseBaked(std::string file);
  bool WriteBaked(const std::string& file);
  NavMesh::Baked CheckBaked(const std::string& file);

  size_t AgentCount() const;
  size_t PolygonCount() const;

 private:
  friend struct nav_detail::Access;
  // Builds from the whole scene if a scene loaded since the last build and nobody built yet.
  void EnsureBuilt();
  bool BuildNow(const NavMeshBuildSettings& settings, GameObject* root, bool quiet);

  World& world_;
  std::unique_ptr<nav_detail::NavScene> scene_;
  NavMeshBuildSettings settings_;
  bool autoBuild_ = true;
  std::string baked_;  // the file the next automatic build tries first
};

}  // namespace engine

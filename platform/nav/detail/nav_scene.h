#pragma once
// The navigation mesh of a world and the crowd of agents walking on it.
#include <memory>
#include <vector>

#include <DetourCrowd.h>

#include "platform/core/math.h"
#include "platform/nav/detail/nav_mesh_data.h"
#include "platform/nav/nav_mesh_build_settings.h"

namespace engine {
class NavMeshAgent;
class NavSystem;
}  // namespace engine

namespace engine::nav_detail {

class NavScene;

struct AgentProxy {
  NavMeshAgent* agent = nullptr;
  NavScene* scene = nullptr;
  NavSystem* system = nullptr;
  size_t slot = 0;
  int index = -1;  // in the crowd; -1 while not on a mesh
  // The destination asked for, and the point of the mesh it was sent to.
  bool wantsDestination = false;
  Vector3 requested{0};
  bool sent = false;
  Vector3 target{0};
  bool arrived = false;
  // Where the agent last put its object (on the mesh, before the base offset).
  Vector3 written{0};
  bool warnedOffMesh = false;
};

class NavScene {
 public:
  NavScene();
  ~NavScene();

  const NavMeshData* Mesh() const { return mesh_.get(); }
  // Takes the new mesh (or none) and puts every agent on it anew.
  void SetMesh(std::unique_ptr<NavMeshData> mesh);

  void AddAgent(NavMeshAgent& agent, NavSystem& system);
  void RemoveAgent(NavMeshAgent& agent);
  size_t AgentCount() const { return agents_.size(); }

  // Agent requests (from the component).
  bool SendTo(AgentProxy& p);  // the wanted destination to the crowd
  void Forget(AgentProxy& p);  // path and destination
  void ApplyParameters(AgentProxy& p);
  bool Warp(AgentProxy& p, Vector3 position);
  const dtCrowdAgent* CrowdAgent(const AgentProxy& p) const;
  float RemainingDistance(const AgentProxy& p) const;

  // One frame: agents moved by code follow, the crowd steps, objects go where their agents are.
  void Step(float dt);

 private:
  bool Place(AgentProxy& p, Vector3 position);
  void Unplace(AgentProxy& p);
  // An agent whose object code moved stays in its crowd slot and starts over from the new point.
  bool MoveInPlace(AgentProxy& p, Vector3 position);
  void MakeCrowd(int capacity, float maxRadius);
  dtCrowdAgentParams ParamsOf(const AgentProxy& p);
  int FilterIndexFor(int areaMask);
  void WriteBack(AgentProxy& p, float dt);

  std::unique_ptr<NavMeshData> mesh_;
  dtCrowd* crowd_ = nullptr;
  int capacity_ = 0;
  int placed_ = 0;  // agents in the crowd
  float maxRadius_ = 0;
  std::vector<int> filterMasks_;  // area mask of each crowd query filter
  std::vector<std::unique_ptr<AgentProxy>> agents_;
};

}  // namespace engine::nav_detail

#pragma once
// The navigation internals' way into the agent component and the system.
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"

namespace engine::nav_detail {

struct AgentProxy;
class NavScene;

struct Access {
  static AgentProxy*& Proxy(NavMeshAgent& a) { return a.proxy_; }
  static AgentProxy* Proxy(const NavMeshAgent& a) { return a.proxy_; }
  static NavScene& Scene(NavSystem& s) { return *s.scene_; }
  static void EnsureBuilt(NavSystem& s) { s.EnsureBuilt(); }
};

}  // namespace engine::nav_detail

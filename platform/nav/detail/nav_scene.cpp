#include "platform/nav/detail/nav_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourCommon.h>

#include "platform/nav/detail/access.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/game_object.h"

namespace engine::nav_detail {
namespace {

// How far from the mesh an agent may stand to be put on it, and a destination may lie.
const Vector3 kPlaceExtents{1, 2, 1};
const Vector3 kTargetExtents{3, 5, 3};
// Closer than this to the end of its path, an agent has arrived.
constexpr float kArriveDistance = 0.05f;
constexpr int kMaxStraightPath = 256;
// An agent looks for the neighbours it steers round within this many of its radii.
constexpr float kNeighbourRangeInRadii = 12;
// The crowd files agents in a grid whose cells are three times the radius it is made with.
// Made with the widest agent's radius, a neighbour search would visit 9 x 9 cells, each a hash
// bucket whose chain lengthens as the crowd fills: 1,000 agents paid five times what 10 did.
// Made with twice it, a cell is half the widest neighbour range, and a search visits 4 or 5 a
// side. Wider cells would be cheaper still, but a search keeps only the first 32 agents it meets:
// in a large crowd 2.5 m apart, cells as wide as the range cost most agents one of their six
// nearest neighbours, half-range cells few (6%). (The crowd's own search for the mesh under an
// agent it puts back reaches twice as far too.)
constexpr float kGridRadiusInRadii = 2;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

Vector3 ObjectFoot(const NavMeshAgent& a) { return a.transform().Position() - Vector3(0, a.BaseOffset(), 0); }

bool Pending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavScene::NavScene() = default;

NavScene::~NavScene() {
  for (auto& p : agents_) Access::Proxy(*p->agent) = nullptr;
  if (crowd_) dtFreeCrowd(crowd_);
}

void NavScene::SetMesh(std::unique_ptr<NavMeshData> mesh) {
  for (auto& p : agents_) p->index = -1;
  if (crowd_) dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  capacity_ = 0;
  placed_ = 0;
  mesh_ = std::move(mesh);
  if (!mesh_) return;
  float radius = 0.5f;
  for (auto& p : agents_) radius = std::max(radius, p->agent->Radius());
  MakeCrowd(std::max<int>(64, static_cast<int>(agents_.size()) * 2), radius);
  for (auto& p : agents_)
    if (Place(*p, ObjectFoot(*p->agent)) && p->wantsDestination) SendTo(*p);
}

void NavScene::MakeCrowd(int capacity, float maxRadius) {
  crowd_ = dtAllocCrowd();
  crowd_->init(capacity, maxRadius * kGridRadiusInRadii, mesh_->Mesh());
  capacity_ = capacity;
  maxRadius_ = maxRadius;
  dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(0);
  params.velBias = 0.5f;
  params.adaptiveDivs = 5;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &params);
  filterMasks_.clear();
  FilterIndexFor(-1);
}

int NavScene::FilterIndexFor(int areaMask) {
  auto it = std::find(filterMasks_.begin(), filterMasks_.end(), areaMask);
  if (it != filterMasks_.end()) return static_cast<int>(it - filterMasks_.begin());
  if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
  *crowd_->getEditableFilter(static_cast<int>(filterMasks_.size())) = FilterFor(areaMask);
  filterMasks_.push_back(areaMask);
  return static_cast<int>(filterMasks_.size()) - 1;
}

dtCrowdAgentParams NavScene::ParamsOf(const AgentProxy& p) {
  const NavMeshAgent& a = *p.agent;
  dtCrowdAgentParams params{};
  params.radius = a.Radius();
  params.height = a.Height();
  params.maxAcceleration = a.Acceleration();
  params.maxSpeed = a.IsStopped() ? 0.0f : a.Speed();
  params.collisionQueryRange = a.Radius() * kNeighbourRangeInRadii;
  params.pathOptimizationRange = a.Radius() * 30;
  params.separationWeight = 2;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = static_cast<unsigned char>(FilterIndexFor(a.AreaMask()));
  params.userData = const_cast<AgentProxy*>(&p);
  return params;
}

void NavScene::AddAgent(NavMeshAgent& agent, NavSystem& system) {
  if (Access::Proxy(agent)) return;
  auto owned = std::make_unique<AgentProxy>();
  AgentProxy& p = *owned;
  p.agent = &agent;
  p.scene = this;
  p.system = &system;
  p.slot = agents_.size();
  Access::Proxy(agent) = &p;
  agents_.push_back(std::move(owned));
  if (mesh_) Place(p, ObjectFoot(agent));
}

void NavScene::RemoveAgent(NavMeshAgent& agent) {
  AgentProxy* p = Access::Proxy(agent);
  if (!p) return;
  Unplace(*p);
  Access::Proxy(agent) = nullptr;
  const size_t slot = p->slot;
  std::swap(agents_[slot], agents_.back());
  agents_[slot]->slot = slot;
  agents_.pop_back();
}

bool NavScene::Place(AgentProxy& p, Vector3 position) {
  if (!mesh_ || !crowd_) return false;
  // The crowd grows (and is made anew) for more agents or a wider one.
  if (placed_ + 1 > capacity_ || p.agent->Radius() > maxRadius_) {
    struct Moved {
      AgentProxy* proxy;
      Vector3 at;
      bool going;
    };
    std::vector<Moved> others;
    for (auto& other : agents_)
      if (other->index >= 0)
        others.push_back({other.get(), V(crowd_->getAgent(other->index)->npos), other->wantsDestination && !other->arrived});
    for (auto& other : agents_) other->index = -1;
    dtFreeCrowd(crowd_);
    MakeCrowd(std::max(capacity_ * 2, placed_ + 1), std::max(maxRadius_, p.agent->Radius()));
    placed_ = 0;
    for (const Moved& m : others)
      if (Place(*m.proxy, m.at) && m.going) SendTo(*m.proxy);
  }
  const dtCrowdAgentParams params = ParamsOf(p);
  dtPolyRef ref = 0;
  Vector3 nearest(0);
  if (!mesh_->Nearest(position, kPlaceExtents, *crowd_->getFilter(params.queryFilterType), ref, nearest)) return false;
  const int index = crowd_->addAgent(&nearest.x, &params);
  if (index < 0) return false;
  ++placed_;
  p.index = index;
  p.written = V(crowd_->getAgent(index)->npos);
  p.warnedOffMesh = false;
  p.sent = false;
  p.arrived = false;
  return true;
}

void NavScene::Unplace(AgentProxy& p) {
  if (p.index >= 0 && crowd_) {
    crowd_->removeAgent(p.index);
    --placed_;
  }
  p.index = -1;
  p.sent = false;
}

bool NavScene::MoveInPlace(AgentProxy& p, Vector3 position) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(p.index);
  dtPolyRef ref = 0;
  Vector3 nearest(0);
  if (!mesh_->Nearest(position, kPlaceExtents, *crowd_->getFilter(ag.params.queryFilterType), ref, nearest)) {
    Unplace(p);  // off the mesh: it tries again each frame, as a new agent would
    return false;
  }
  // What the crowd does for an agent it takes on, without leaving the slot.
  ag.corridor.reset(ref, &nearest.x);
  ag.boundary.reset();
  ag.partial = false;
  ag.topologyOptTime = 0;
  ag.targetReplanTime = 0;
  ag.nneis = 0;
  dtVset(ag.dvel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  dtVset(ag.vel, 0, 0, 0);
  dtVcopy(ag.npos, &nearest.x);
  ag.desiredSpeed = 0;
  ag.state = DT_CROWDAGENT_STATE_WALKING;
  ag.targetState = DT_CROWDAGENT_TARGET_NONE;
  p.written = nearest;
  p.warnedOffMesh = false;
  p.sent = false;
  p.arrived = false;
  return true;
}

const dtCrowdAgent* NavScene::CrowdAgent(const AgentProxy& p) const {
  return p.index >= 0 && crowd_ ? crowd_->getAgent(p.index) : nullptr;
}

bool NavScene::SendTo(AgentProxy& p) {
  if (!p.wantsDestination || p.index < 0) return false;
  const dtCrowdAgent* ag = crowd_->getAgent(p.index);
  dtPolyRef ref = 0;
  Vector3 nearest(0);
  if (!mesh_->Nearest(p.requested, kTargetExtents, *crowd_->getFilter(ag->params.queryFilterType), ref, nearest))
    return false;
  if (!crowd_->requestMoveTarget(p.index, ref, &nearest.x)) return false;
  p.sent = true;
  p.arrived = false;
  p.target = nearest;
  return true;
}

void NavScene::Forget(AgentProxy& p) {
  if (p.index >= 0) crowd_->resetMoveTarget(p.index);
  p.wantsDestination = false;
  p.sent = false;
  p.arrived = false;
}

void NavScene::ApplyParameters(AgentProxy& p) {
  if (p.index < 0) return;
  if (p.agent->Radius() > maxRadius_) {
    // A wider agent needs a new crowd: take it off and put it back.
    const Vector3 at = V(crowd_->getAgent(p.index)->npos);
    const bool going = p.wantsDestination && !p.arrived;
    Unplace(p);
    if (Place(p, at) && going) SendTo(p);
    return;
  }
  const dtCrowdAgentParams params = ParamsOf(p);
  crowd_->updateAgentParameters(p.index, &params);
}

bool NavScene::Warp(AgentProxy& p, Vector3 position) {
  if (!mesh_) return false;
  Unplace(p);
  if (!Place(p, position)) return false;
  NavMeshAgent& a = *p.agent;
  a.transform().SetPosition(p.written + Vector3(0, a.BaseOffset(), 0));
  if (p.wantsDestination) SendTo(p);
  return true;
}

float NavScene::RemainingDistance(const AgentProxy& p) const {
  if (!p.wantsDestination) return 0;
  const dtCrowdAgent* ag = CrowdAgent(p);
  if (!ag) return std::numeric_limits<float>::infinity();
  const Vector3 here = V(ag->npos);
  if (!p.sent || p.arrived) return glm::distance(here, p.target);
  const dtPathCorridor& corridor = ag->corridor;
  if (Pending(*ag) || corridor.getPathCount() == 0) return glm::distance(here, p.target);
  float points[kMaxStraightPath * 3];
  int count = 0;
  mesh_->Query()->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), points,
                                   nullptr, nullptr, &count, kMaxStraightPath);
  float length = 0;
  for (int i = 1; i < count; ++i) length += glm::distance(V(points + 3 * (i - 1)), V(points + 3 * i));
  return length;
}

void NavScene::Step(float dt) {
  if (!crowd_) return;
  // 1. Agents not yet on the mesh try again; agents whose objects code moved follow them.
  for (size_t i = 0; i < agents_.size(); ++i) {
    AgentProxy& p = *agents_[i];
    const NavMeshAgent& a = *p.agent;
    const Vector3 foot = ObjectFoot(a);
    if (p.index < 0) {
      if (Place(p, foot) && p.wantsDestination) SendTo(p);
    } else if (a.UpdatePosition() && glm::distance(foot, p.written) > 1e-3f) {
      const bool going = p.wantsDestination && !p.arrived;
      if (MoveInPlace(p, foot) && going) SendTo(p);
    }
  }
  // 2. The crowd steps (not while the game is paused).
  if (dt > 0) crowd_->update(dt, nullptr);
  // 3. Arrivals, and objects to their agents.
  for (size_t i = 0; i < agents_.size(); ++i)
    if (agents_[i]->index >= 0) WriteBack(*agents_[i], dt);
}

void NavScene::WriteBack(AgentProxy& p, float dt) {
  NavMeshAgent& a = *p.agent;
  const dtCrowdAgent* ag = crowd_->getAgent(p.index);
  const Vector3 here = V(ag->npos);
  if (p.sent && !p.arrived && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    // The path is at least as long as the straight line: only a near agent needs the path.
    const float threshold = std::max(a.StoppingDistance(), kArriveDistance);
    if (glm::distance(here, V(ag->corridor.getTarget())) <= threshold && RemainingDistance(p) <= threshold) {
      p.target = V(ag->corridor.getTarget());
      crowd_->resetMoveTarget(p.index);
      p.arrived = true;
    }
  }
  // The object goes to the agent and turns towards where it heads, told as one change.
  Transform& t = a.transform();
  const bool place = a.UpdatePosition();
  const Vector3 heading(ag->vel[0], 0, ag->vel[2]);
  const bool turn = a.UpdateRotation() && dt > 0 && glm::length(heading) > 0.1f;
  const Vector3 position = here + Vector3(0, a.BaseOffset(), 0);
  const Quaternion rotation =
      turn ? math::RotateTowards(t.Rotation(), math::LookRotation(heading), a.AngularSpeed() * dt) : math::Identity();
  if (place && turn) {
    t.SetPositionAndRotation(position, rotation);
  } else if (place) {
    // An agent standing still leaves its object untouched, and what follows the object with it.
    if (t.Position() != position) t.SetPosition(position);
  } else if (turn) {
    t.SetRotation(rotation);
  }
  if (place) p.written = here;
}

}  // namespace engine::nav_detail

/*
 * Keeps an agent's settings and hands its requests to the NavScene that simulates it. Enabling
 * registers the component there and gives it a proxy; disabling or destroying it takes the proxy
 * away, so a null proxy_ means there is no scene to ask. Even with a proxy, an index below zero
 * means the agent stands on no mesh. The setters here store the value first and then push all
 * parameters to the crowd.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/nav/detail/access.h"
#include "platform/nav/detail/nav_scene.h"
#include "platform/nav/nav_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

using nav_detail::Access;

ENGINE_REGISTER(NavMeshAgent);

NavMeshAgent::~NavMeshAgent() {
  // OnDisable or the scene's destructor may have cleared proxy_ already; otherwise the scene would
  // keep a pointer to a dead agent.
  if (proxy_) proxy_->scene->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() {
  NavSystem& nav = NavSystem::Of(world());
  Access::Scene(nav).AddAgent(*this, nav);
}

void NavMeshAgent::OnDisable() {
  if (proxy_) proxy_->scene->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!proxy_) {
    Log::Warning("NavMeshAgent of " + gameObject().Path() + " is disabled: no destination");
    return false;
  }
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return false;
  // A build places the registered agents, so p.index is read only after it.
  Access::EnsureBuilt(*proxy_->system);
  nav_detail::AgentProxy& p = *proxy_;
  if (p.index < 0) {
    // Kept: the agent sets off once it stands on a mesh.
    p.wantsDestination = true;
    p.requested = target;
    if (!p.warnedOffMesh) Log::Warning("NavMeshAgent of " + gameObject().Path() + " is not on a navigation mesh");
    // Cleared when the agent is next placed on a mesh, so each spell off it warns once.
    p.warnedOffMesh = true;
    return false;
  }
  const bool hadDestination = p.wantsDestination;
  const Vector3 previous = p.requested;
  // SendTo reads these two fields, so they are set before the call and put back if it fails.
  p.wantsDestination = true;
  p.requested = target;
  if (p.scene->SendTo(p)) return true;
  // Nowhere near the mesh: the current path stays.
  p.wantsDestination = hadDestination;
  p.requested = previous;
  return false;
}

Vector3 NavMeshAgent::Destination() const {
  if (!proxy_ || !proxy_->wantsDestination) return transform().Position();
  // Once sent, this is the point snapped to the mesh; before that, the raw request still waiting
  // for a mesh.
  return proxy_->sent ? proxy_->target : proxy_->requested;
}

void NavMeshAgent::ResetPath() {
  if (proxy_) proxy_->scene->Forget(*proxy_);
}

bool NavMeshAgent::HasPath() const { return proxy_ && proxy_->sent && !proxy_->arrived; }

bool NavMeshAgent::PathPending() const {
  const dtCrowdAgent* ag = proxy_ ? proxy_->scene->CrowdAgent(*proxy_) : nullptr;
  return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

float NavMeshAgent::RemainingDistance() const {
  if (!proxy_) return std::numeric_limits<float>::infinity();
  return proxy_->scene->RemainingDistance(*proxy_);
}

void NavMeshAgent::SetStopped(bool stopped) {
  if (stopped_ == stopped) return;
  // ParamsOf turns the flag into a maximum speed of zero, which leaves the target and path alone.
  stopped_ = stopped;
  ParametersChanged();
}

Vector3 NavMeshAgent::Velocity() const {
  const dtCrowdAgent* ag = proxy_ ? proxy_->scene->CrowdAgent(*proxy_) : nullptr;
  return ag ? Vector3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vector3(0);
}

Vector3 NavMeshAgent::NextPosition() const {
  const dtCrowdAgent* ag = proxy_ ? proxy_->scene->CrowdAgent(*proxy_) : nullptr;
  return ag ? Vector3(ag->npos[0], ag->npos[1] + baseOffset_, ag->npos[2]) : transform().Position();
}

bool NavMeshAgent::IsOnNavMesh() const { return proxy_ && proxy_->index >= 0; }

bool NavMeshAgent::Warp(Vector3 position) {
  if (!proxy_) return false;
  Access::EnsureBuilt(*proxy_->system);
  // The scene takes the agent off the mesh before placing it, so after a failure it is on no mesh
  // and later steps retry from its object's position.
  return proxy_->scene->Warp(*proxy_, position);
}

void NavMeshAgent::ParametersChanged() {
  if (proxy_) proxy_->scene->ApplyParameters(*proxy_);
}

void NavMeshAgent::SetSpeed(float speed) {
  speed = std::max(speed, 0.0f);
  if (speed_ == speed) return;
  speed_ = speed;
  ParametersChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  acceleration = std::max(acceleration, 0.0f);
  if (acceleration_ == acceleration) return;
  acceleration_ = acceleration;
  ParametersChanged();
}

void NavMeshAgent::SetRadius(float radius) {
  radius = std::max(radius, 0.01f);
  if (radius_ == radius) return;
  // A radius above the widest the crowd was made for, say 0.8 against 0.5, makes the scene build a
  // new crowd.
  radius_ = radius;
  ParametersChanged();
}

void NavMeshAgent::SetHeight(float height) {
  height = std::max(height, 0.01f);
  if (height_ == height) return;
  height_ = height;
  ParametersChanged();
}

void NavMeshAgent::SetAreaMask(int mask) {
  if (areaMask_ == mask) return;
  areaMask_ = mask;
  ParametersChanged();
}

}  // namespace engine

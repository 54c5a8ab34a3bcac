#pragma once
// An agent walking its object over the navigation mesh to a destination, around obstacles and
// other agents. Each frame the navigation system moves the object to the agent's position on the
// mesh surface (and turns it to face its way). Code that moves the object moves the agent there.
// Disabling the agent (or deactivating its object) takes it off the mesh and forgets its path.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

namespace nav_detail {
struct AgentProxy;
struct Access;
}  // namespace nav_detail

class NavMeshAgent : public Component {
  ENGINE_TYPE(NavMeshAgent, Component)
 public:
  ~NavMeshAgent() override;

  // Sets off for the nearest point of the mesh to `target`. False when the agent is not on a
  // mesh (a warning, once) or the target is nowhere near the mesh; the current path then stays.
  bool SetDestination(Vector3 target);
  Vector3 Destination() const;
  // Forgets the path; the agent slows to a halt.
  void ResetPath();
  bool HasPath() const;
  bool PathPending() const;
  // Along the path to its end; 0 without a path, infinity when not on a mesh.
  float RemainingDistance() const;

  // A stopped agent keeps its path but does not move along it until resumed.
  bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped);
  void Stop() { SetStopped(true); }
  void Resume() { SetStopped(false); }

  Vector3 Velocity() const;
  // Where the agent puts its object (its position on the mesh, raised by the base offset).
  Vector3 NextPosition() const;
  bool IsOnNavMesh() const;
  // Places the agent (and its object) at the nearest mesh point to `position`.
  bool Warp(Vector3 position);

  float Speed() const { return speed_; }
  void SetSpeed(float speed);
  float AngularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration);
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  float BaseOffset() const { return baseOffset_; }
  void SetBaseOffset(float offset) { baseOffset_ = offset; }
  int AreaMask() const { return areaMask_; }
  void SetAreaMask(int mask);
  bool UpdatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool update) { updatePosition_ = update; }
  bool UpdateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }

  static void Describe(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed_);
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed_);
    t.Field("acceleration", &NavMeshAgent::acceleration_);
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance_);
    t.Field("radius", &NavMeshAgent::radius_);
    t.Field("height", &NavMeshAgent::height_);
    t.Field("baseOffset", &NavMeshAgent::baseOffset_);
    t.Field("areaMask", &NavMeshAgent::areaMask_);
    t.Field("updatePosition", &NavMeshAgent::updatePosition_);
    t.Field("updateRotation", &NavMeshAgent::updateRotation_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct nav_detail::Access;
  void ParametersChanged();

  nav_detail::AgentProxy* proxy_ = nullptr;
  float speed_ = 3.5f;
  float angularSpeed_ = 120;
  float acceleration_ = 8;
  float stoppingDistance_ = 0;
  float radius_ = 0.5f;
  float height_ = 2;
  float baseOffset_ = 0;
  int areaMask_ = -1;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
  bool stopped_ = false;
};

}  // namespace engine

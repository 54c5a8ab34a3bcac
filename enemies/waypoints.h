#pragma once
// Waypoints: invisible markers, the scene's list of them, and a rider that travels along the
// children of the scene object named "Waypoints" and is removed at the last one.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace game {

class Waypoint : public engine::Behaviour {
  ENGINE_TYPE(Waypoint, engine::Behaviour)
 public:
  static void Describe(engine::TypeBuilder<Waypoint>&) {}

 protected:
  void Start() override;  // hides its marker's renderer
};

class WaypointManager : public engine::Behaviour {
  ENGINE_TYPE(WaypointManager, engine::Behaviour)
 public:
  std::vector<engine::Ref<Waypoint>> Waypoints;  // every marker of the scene, at start
  static void Describe(engine::TypeBuilder<WaypointManager>& t);

 protected:
  void Start() override;
};

class WaypointRider : public engine::Behaviour {
  ENGINE_TYPE(WaypointRider, engine::Behaviour)
 public:
  static constexpr const char* kWaypointsName = "Waypoints";
  static constexpr float kArrival = 0.1f;

  float movementSpeed = 3.0f;
  int TargetWaypoint() const { return targetWaypoint_; }

  static void Describe(engine::TypeBuilder<WaypointRider>& t);

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  int targetWaypoint_ = 0;
  engine::Ref<engine::GameObject> waypoints_;
};

}  // namespace game

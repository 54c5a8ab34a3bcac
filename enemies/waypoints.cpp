/*
 * Three cooperating behaviours: markers that switch off their own renderer, a manager that gathers
 * those markers, and a rider that moves on every fixed step. The rider does not read the manager's
 * list. It looks up one object by name at Start and walks that object's direct children in order,
 * so the order of the children is the route. Its only progress state is targetWaypoint_, which
 * goes up by one on each arrival.
 */
#include "enemies/waypoints.h"

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/register.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace game {

void Waypoint::Start() {
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

void WaypointManager::Start() {
  // The list is also a described field, so it may already hold entries from the scene content;
  // clearing it first keeps markers from being listed twice.
  Waypoints.clear();
  for (Waypoint* marker : world().FindObjectsOfType<Waypoint>()) Waypoints.emplace_back(marker);
}

void WaypointManager::Describe(engine::TypeBuilder<WaypointManager>& t) { t.Field("Waypoints", &WaypointManager::Waypoints); }

void WaypointRider::Start() {
  waypoints_ = world().Find(kWaypointsName);
  // Reported once here; FixedUpdate then returns quietly on every step.
  if (!waypoints_) engine::Log::Error("WaypointRider: no \"Waypoints\" object in the scene");
}

void WaypointRider::FixedUpdate() {
  engine::GameObject* path = waypoints_.Get();
  if (!path || path->Children().empty()) return;
  const int count = static_cast<int>(path->Children().size());
  // Children may disappear during the ride: with index 4 and three children left, the target
  // becomes 2, the last one.
  if (targetWaypoint_ >= count) targetWaypoint_ = count - 1;
  // 1. Towards the waypoint.
  const engine::Vector3 p = path->Children()[static_cast<size_t>(targetWaypoint_)]->transform().Position();
  const engine::Vector3 d = p - transform().Position();
  const engine::Vector3 m = engine::math::Normalized(d);
  // 2. At a waypoint: on to the next, or gone at the last.
  if (engine::math::Magnitude(d) < kArrival) {
    // With three children, arrivals at 0 and 1 advance the index and arrival at 2 destroys the
    // rider's object.
    if (targetWaypoint_ + 1 < count)
      ++targetWaypoint_;
    else
      world().Destroy(&gameObject());
    // Moving on from here would still use the direction to the waypoint just reached.
    return;
  }
  // 3.-4. A step towards it, half turned to face it.
  transform().SetPosition(transform().Position() + m * movementSpeed * engine::Time::FixedDeltaTime());
  // The arrival check has ruled out a near-zero distance, so m is a real direction for
  // LookRotation.
  const engine::Quaternion look = engine::math::LookRotation(m, engine::math::Up());
  // Each step covers half of the remaining turn: 80 degrees off becomes about 40, then 20, then
  // 10.
  transform().SetRotation(engine::math::Lerp(transform().Rotation(), look, 0.5f));
}

void WaypointRider::Describe(engine::TypeBuilder<WaypointRider>& t) { t.Field("movementSpeed", &WaypointRider::movementSpeed); }

ENGINE_REGISTER(Waypoint);
ENGINE_REGISTER(WaypointManager);
ENGINE_REGISTER(WaypointRider);

}  // namespace game

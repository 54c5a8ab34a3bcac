#pragma once
// Which Bullet objects may pair up in the solver. Triggers pair with nothing there: they look
// for their contacts after each step.
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
constexpr float kMinMass = 1e-4f;

}  // namespace engine::physics_detail

/*
 * Static accessors through which the simulation reaches the private state of colliders, bodies and
 * the world.
 */
#pragma once
// The physics internals' way into the components' private simulation state.
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace engine::physics_detail {

class PhysicsScene;
struct ColliderProxy;
struct BodyProxy;

struct Access {
  // Returned by reference so that registration can set the pointer and removal can clear it; null
  // means the component is not in the simulation.
  static ColliderProxy*& Proxy(Collider& c) { return c.proxy_; }
  static ColliderProxy* Proxy(const Collider& c) { return c.proxy_; }
  static BodyProxy*& Proxy(RigidBody& b) { return b.proxy_; }
  static BodyProxy* Proxy(const RigidBody& b) { return b.proxy_; }
  // RemoveBody saves Bullet's velocity here and AddBody restores it.
  static Vector3& StoredVelocity(RigidBody& b) { return b.velocity_; }
  static Vector3& StoredAngularVelocity(RigidBody& b) { return b.angularVelocity_; }
  static PhysicsScene& Scene(PhysicsWorld& w) { return *w.scene_; }
};

}  // namespace engine::physics_detail

/*
 * Static entry points for game code that look up the current world's PhysicsWorld on each call and
 * forward to it, keeping no state of their own. Queries and getters go through Running() and fall
 * back to a miss, an empty list or a default when it gives null. The two setters go through
 * PhysicsWorld::Of instead, which adds the system if the world has none.
 */
#include "platform/physics/physics.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

// Null both without a current world and when that world has no physics system. It never adds one,
// so asking a question leaves the world as it was.
PhysicsWorld* Running() {
  World* world = World::CurrentOrNull();
  return world ? world->GetSystem<PhysicsWorld>() : nullptr;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, QueryMask mask,
                      QueryTriggers triggers) {
  PhysicsWorld* p = Running();
  // With no system the result is false and hit keeps whatever the caller put in it.
  return p && p->Raycast(origin, direction, maxDistance, hit, mask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, QueryMask mask, QueryTriggers triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, maxDistance, ignored, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, QueryMask mask,
                                            QueryTriggers triggers) {
  PhysicsWorld* p = Running();
  return p ? p->RaycastAll(origin, direction, maxDistance, mask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                         QueryMask mask, QueryTriggers triggers) {
  PhysicsWorld* p = Running();
  return p && p->SphereCast(origin, radius, direction, maxDistance, hit, mask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               QueryMask mask, QueryTriggers triggers) {
  PhysicsWorld* p = Running();
  return p ? p->SphereCastAll(origin, radius, direction, maxDistance, mask, triggers) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, QueryMask mask, QueryTriggers triggers) {
  PhysicsWorld* p = Running();
  return p ? p->OverlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

Vector3 Physics::Gravity() {
  PhysicsWorld* p = Running();
  return p ? p->Gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(Vector3 gravity) {
  // Of creates the system if need be, so a gravity set before anything else uses physics is kept.
  // With no current world the value is dropped.
  if (World* world = World::CurrentOrNull()) PhysicsWorld::Of(*world).SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
  PhysicsWorld* p = Running();
  // The fallback equals the initial value of queriesHitTriggers_, so the answer stays the same
  // once a system is added.
  return p ? p->QueriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (World* world = World::CurrentOrNull()) PhysicsWorld::Of(*world).SetQueriesHitTriggers(hit);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  // The world comes from a, so this works without a current world.
  PhysicsWorld::Of(a.world()).IgnoreCollision(a, b, ignore);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* p = Running()) p->SyncTransforms();
}

}  // namespace engine

#pragma once
// The physics system of a world: the simulation of rigid bodies and collision volumes, the
// queries, and the trigger and collision contacts.
//
// Each physics step of the frame (World::Step) runs, in OnPhysicsStep:
//   1. placement: bodies and volumes whose objects code moved, re-parented, rescaled or whose
//      shapes changed are placed anew (no push, velocities kept)
//   2. one simulation step of the clock's fixed step
//   3. write-back: each moving body's pose goes to its object (and the volumes riding on it)
//   4. trigger contacts: every volume that started touching a trigger volume since the last step
//      is reported once (OnTriggerEnter), each step while it touches (OnTriggerStay) and when
//      it stops (OnTriggerExit); then the same for solid contacts (OnCollisionEnter / Exit)
// A contact is told to the enabled behaviours of each volume's object and of the object carrying
// its rigid body, with the other volume as argument; the trigger's side first. A volume that is
// disabled or whose object is inactive neither sends nor receives, its contacts end without an
// exit, and enabling it while it overlaps something counts as a new entry. Two volumes moved by
// the same body (or both static on the same object) never touch each other, nor do two volumes
// whose layers the project's layer collision table keeps apart (Layers::Collide), nor a pair told
// to ignore each other (IgnoreCollision).
//
// Queries see the volumes where the last step (or SyncTransforms) placed them; volumes that are
// enabled, resized or moved through their rigid body take effect at once.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/query_options.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/system.h"

namespace engine {

class Collider;
class World;
namespace physics_detail {
class PhysicsScene;
class ContactTracker;
struct Access;
}  // namespace physics_detail

class PhysicsWorld final : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world's physics system; added to the world on first use.
  static PhysicsWorld& Of(World& world);

  void OnPhysicsStep(World& world, float step) override;

  Vector3 Gravity() const;
  void SetGravity(Vector3 gravity);
  // Whether queries with QueryTriggers::UseGlobal report trigger volumes (default: yes).
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // The nearest volume along the ray (direction need not be unit length).
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, QueryMask mask,
               QueryTriggers triggers) const;
  // Every volume along the ray, nearest first, each once.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, QueryMask mask,
                                     QueryTriggers triggers) const;
  // The first volume a sphere of `radius` meets when moved from origin along direction. Volumes
  // the sphere already overlaps at the origin are not reported.
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                  QueryMask mask, QueryTriggers triggers) const;
  // Every volume the sphere meets on the way, nearest first, each once; as SphereCast, not those
  // it overlaps at the origin.
  std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                        QueryMask mask, QueryTriggers triggers) const;
  // Every volume touching or inside the sphere, in the order they entered the simulation.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, QueryMask mask, QueryTriggers triggers) const;
  // The same into `out` (cleared first); returns the count.
  size_t OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, QueryMask mask,
                       QueryTriggers triggers) const;

  // Whether the two volumes may touch (default: as their layers say). Ignored, they neither
  // collide nor raise contacts or trigger events, from the next step on; it lasts while both
  // exist, through disabling and enabling.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

  // Places every body and volume where its object is now, without stepping.
  void SyncTransforms();

  size_t ColliderCount() const;
  size_t BodyCount() const;

 private:
  friend struct physics_detail::Access;
  bool HitsTriggers(QueryTriggers triggers) const;

  std::unique_ptr<physics_detail::PhysicsScene> scene_;
  std::unique_ptr<physics_detail::ContactTracker> triggers_;
  std::unique_ptr<physics_detail::ContactTracker> collisions_;
  // What the solid contacts were last taken with: the scene's contact inputs, the objects' layer
  // changes and the layer matrix's changes (all ones: never taken).
  uint64_t contactsTakenAt_[3] = {~0ull, ~0ull, ~0ull};
  bool queriesHitTriggers_ = true;
};

}  // namespace engine

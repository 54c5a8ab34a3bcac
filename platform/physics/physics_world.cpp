/*
 * Runs one world's physics step and answers its queries by handing the work to a PhysicsScene. In
 * a step the scene takes in what code moved, simulates and writes poses back. Two ContactTrackers,
 * one for triggers and one for solid contacts, then compare the pairs touching now with those
 * before, and the differences go to behaviours last. Queries neither step nor sync: they see the
 * scene as it stands.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/physics/detail/contact_delivery.h"
#include "platform/physics/detail/contact_tracker.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"

namespace engine {

using physics_detail::ContactPair;
using physics_detail::ContactPhase;

PhysicsWorld::PhysicsWorld()
    : scene_(std::make_unique<physics_detail::PhysicsScene>()),
      triggers_(std::make_unique<physics_detail::ContactTracker>()),
      collisions_(std::make_unique<physics_detail::ContactTracker>()) {
  // The trackers keep pairs from step to step, so a volume that leaves the scene is dropped from
  // both by its serial. Otherwise the next comparison would find its pairs missing and report
  // exits for it.
  scene_->onColliderRemoved = [this](uint64_t serial) {
    triggers_->Forget(serial);
    collisions_->Forget(serial);
  };
}

// Members die in reverse order, the trackers before the scene. Unhooking the callback first keeps
// a removal during the scene's teardown from reaching trackers that are gone.
PhysicsWorld::~PhysicsWorld() { scene_->onColliderRemoved = nullptr; }

PhysicsWorld& PhysicsWorld::Of(World& world) {
  if (PhysicsWorld* p = world.GetSystem<PhysicsWorld>()) return *p;
  return world.AddSystem<PhysicsWorld>();
}

void PhysicsWorld::OnPhysicsStep(World&, float step) {
  // 1. Placement of what code moved; 2. the step; 3. bodies back to their objects.
  scene_->SyncFromScene();
  // At rest (nothing awake, nothing placed, made, removed or refiltered, no layer changed since
  // the solid contacts were taken), the step moves nothing: its solid contacts are the last
  // step's, and neither begin nor end.
  const uint64_t inputs[3] = {scene_->ContactInputs(), GameObject::LayerChanges(), Layers::CollideChanges()};
  // Decided after the sync, so that placements it made count, and before Simulate. One differing
  // counter is enough: a layer count of 8 against a stored 7 has the contacts taken again even if
  // every body sleeps.
  const bool atRest = std::equal(inputs, inputs + 3, contactsTakenAt_) && scene_->NothingAwake();
  scene_->Simulate(step);
  scene_->WriteBack();
  // 4. Contacts, compared with the last step's.
  physics_detail::ContactTracker& t = *triggers_;
  // Trigger pairs are collected even at rest, because Stay is due on each step while they touch.
  scene_->CollectTriggerPairs(t.current);
  t.Update(true);
  physics_detail::ContactTracker& c = *collisions_;
  if (atRest) {
    // Without Update the lists still hold the last step's changes, which would be delivered a
    // second time.
    c.entered.clear();
    c.exited.clear();
  } else {
    scene_->CollectCollisionPairs(c.current);
    c.Update(false);
    // Read anew instead of copied from `inputs`, so that changes the step itself made don't count
    // as new next time. Changes made by the behaviours called below come after this and do count.
    contactsTakenAt_[0] = scene_->ContactInputs();
    contactsTakenAt_[1] = GameObject::LayerChanges();
    contactsTakenAt_[2] = Layers::CollideChanges();
  }
  // 5. Behaviours hear about them.
  physics_detail::DeliverTriggerContacts(t.entered, ContactPhase::Enter);
  physics_detail::DeliverTriggerContacts(t.stayed, ContactPhase::Stay);
  physics_detail::DeliverTriggerContacts(t.exited, ContactPhase::Exit);
  // Solid contacts have no Stay phase, which is why a step at rest has nothing to tell about them.
  physics_detail::DeliverCollisionContacts(c.entered, ContactPhase::Enter);
  physics_detail::DeliverCollisionContacts(c.exited, ContactPhase::Exit);
}

Vector3 PhysicsWorld::Gravity() const { return scene_->Gravity(); }
void PhysicsWorld::SetGravity(Vector3 gravity) { scene_->SetGravity(gravity); }

// Include and Ignore override the world's setting: with it off, UseGlobal gives false but Include
// still gives true.
bool PhysicsWorld::HitsTriggers(QueryTriggers triggers) const {
  return triggers == QueryTriggers::Include || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers_);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, QueryMask mask,
                           QueryTriggers triggers) const {
  return scene_->Raycast(origin, direction, maxDistance, {mask.bits, HitsTriggers(triggers)}, hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, QueryMask mask,
                                                 QueryTriggers triggers) const {
  std::vector<RaycastHit> out;
  scene_->RaycastAll(origin, direction, maxDistance, {mask.bits, HitsTriggers(triggers)}, out);
  return out;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                              QueryMask mask, QueryTriggers triggers) const {
  return scene_->SphereCast(origin, radius, direction, maxDistance, {mask.bits, HitsTriggers(triggers)}, hit);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                    float maxDistance, QueryMask mask, QueryTriggers triggers) const {
  std::vector<RaycastHit> out;
  scene_->SphereCastAll(origin, radius, direction, maxDistance, {mask.bits, HitsTriggers(triggers)}, out);
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, QueryMask mask,
                                                   QueryTriggers triggers) const {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, mask, triggers);
  return out;
}

size_t PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, QueryMask mask,
                                   QueryTriggers triggers) const {
  // `out` isn't emptied here. The count returned is its whole size, so it relies on the scene's
  // query clearing it first.
  scene_->OverlapSphere(center, radius, {mask.bits, HitsTriggers(triggers)}, out);
  return out.size();
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) { scene_->IgnoreCollision(a, b, ignore); }

// The same placement that opens a step. Contacts are not compared here, so enters and exits wait
// for the next step.
void PhysicsWorld::SyncTransforms() { scene_->SyncFromScene(); }
size_t PhysicsWorld::ColliderCount() const { return scene_->ColliderCount(); }
size_t PhysicsWorld::BodyCount() const { return scene_->BodyCount(); }

}  // namespace engine

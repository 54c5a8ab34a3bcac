// Registration of volumes and bodies, and how each volume hangs on its body.
#include "platform/physics/detail/physics_scene.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/access.h"
#include "platform/physics/detail/collision_groups.h"
#include "platform/physics/detail/convert.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"

namespace engine::physics_detail {
namespace {

constexpr size_t kPartsWithoutTree = 4;

template <class List>
void SwapRemove(List& list, size_t slot) {
  std::swap(list[slot], list.back());
  list[slot]->slot = slot;
  list.pop_back();
}

void Erase(std::vector<ColliderProxy*>& list, ColliderProxy* p) { list.erase(std::remove(list.begin(), list.end(), p), list.end()); }

float Factor(RigidBodyConstraints set, RigidBodyConstraints axis) { return HasAll(set, axis) ? 0.0f : 1.0f; }

// A body of one solid volume carries that volume's shape itself when that changes nothing about
// how it moves: the volume sits on the object's origin, the body may not turn at all (a
// character's capsule), or code places it (a kinematic bone). Otherwise it turns about its
// object's origin, as content was tuned for (a car's wheels hang from that frame), and the
// volume is a part of a compound.
bool CarriesOwnShape(const BodyProxy& b, bool kinematic, RigidBodyConstraints constraints) {
  if (b.children.size() != 1) return false;
  return kinematic || b.children.front()->childTransform == btTransform::getIdentity() ||
         HasAll(constraints, RigidBodyConstraints::FreezeRotation);
}

// Per-second drag as Bullet's damping: the same slowing over one step of `step` seconds.
float Damping(float drag, float step) {
  if (drag <= 0 || step <= 0) return 0;
  const float perStep = 1.0f / (1.0f + drag * step);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

// Contacts with a triangle of a mesh get the mesh's smooth normal, not the triangle edge's: a box
// landing on the seam between two floor triangles stays flat.
bool SmoothMeshContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                       const btCollisionObjectWrapper* b, int partB, int indexB) {
  btAdjustInternalEdgeContacts(point, a, b, partA, indexA);
  btAdjustInternalEdgeContacts(point, b, a, partB, indexB);
  return true;
}

}  // namespace

BodySettings SettingsOf(const RigidBody& rb) {
  return {rb.Mass(), rb.Drag(), rb.AngularDrag(), rb.UseGravity(), rb.IsKinematic(), rb.Constraints(), rb.Friction()};
}

int ColliderProxy::Layer() const {
  scene->RefreshLayers();
  return layer;
}
bool ColliderProxy::IsTrigger() const { return builtTrigger; }

PhysicsScene::PhysicsScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      pairs_(std::make_unique<PairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairs_.get())),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  world_->setGravity(btVector3(0, -9.81f, 0));
  layerFilter_.scene = this;
  world_->getPairCache()->setOverlapFilterCallback(&layerFilter_);
  // Static volumes are re-boxed only when they move (see PlaceObject).
  world_->setForceUpdateAllAabbs(false);
  // A moving body's box in the broad phase reaches ahead of it by half its size, so a body
  // walking on is boxed again every few steps instead of every step: each time is a walk down
  // the box tree, which deepens as a level fills.
  broadphase_->setVelocityPrediction(1);
  gContactAddedCallback = SmoothMeshContact;
}

PhysicsScene::~PhysicsScene() {
  // Volumes and bodies normally leave with their components; whatever is left goes quietly.
  for (auto& c : colliders_) {
    if (c->object && c->inWorld) world_->removeCollisionObject(c->object.get());
    Access::Proxy(*c->collider) = nullptr;
  }
  for (auto& [transform, watch] : watches_) watch->transform->SetWatcher(nullptr);
  for (auto& b : bodies_) {
    if (b->inWorld) world_->removeRigidBody(b->body.get());
    Access::Proxy(*b->rigidBody) = nullptr;
  }
}

Vector3 PhysicsScene::Gravity() const { return FromBt(world_->getGravity()); }

void PhysicsScene::SetGravity(Vector3 gravity) {
  ++contactInputs_;
  world_->setGravity(ToBt(gravity));
  for (auto& b : bodies_) ApplyBodySettings(*b);
}

// ---- volumes ----

void PhysicsScene::AddCollider(Collider& collider) {
  if (Access::Proxy(collider)) return;
  auto owned = colliderRecords_.Make();
  ColliderProxy& p = *owned;
  p.collider = &collider;
  p.scene = this;
  p.serial = nextSerial_++;
  p.slot = colliders_.size();
  p.layer = collider.gameObject().Layer();
  Access::Proxy(collider) = &p;
  colliders_.push_back(std::move(owned));
  Watch(p);
  BuildGeometry(p);
  RecordChain(p);
  Attach(p);
}

void PhysicsScene::RemoveCollider(Collider& collider) {
  ColliderProxy* p = Access::Proxy(collider);
  if (!p) return;
  Detach(*p);
  const uint64_t serial = p->serial;
  Access::Proxy(collider) = nullptr;
  Unwatch(*p);
  SwapRemove(colliders_, p->slot);
  if (onColliderRemoved) onColliderRemoved(serial);
}

void PhysicsScene::Watch(ColliderProxy& p) {
  Transform& t = p.collider->transform();
  std::unique_ptr<ObjectWatch>& slot = watches_[&t];
  if (!slot) {
    slot = std::make_unique<ObjectWatch>();
    slot->scene = this;
    slot->transform = &t;
    t.SetWatcher(slot.get());
  }
  slot->volumes.push_back(&p);
  Queue(*slot);  // the first step places it
}

void PhysicsScene::Unwatch(ColliderProxy& p) {
  auto it = watches_.find(&p.collider->transform());
  if (it == watches_.end()) return;
  ObjectWatch& w = *it->second;
  Erase(w.volumes, &p);
  if (!w.volumes.empty()) return;
  if (w.queuedAt != kNotQueued) moved_[w.queuedAt] = nullptr;
  w.transform->SetWatcher(nullptr);
  watches_.erase(it);
}

void PhysicsScene::Changed(ObjectWatch& w) {
  if (w.transform == writing_) {
    written_ = &w;
    return;
  }
  Queue(w);
}

void PhysicsScene::WrittenBack(ObjectWatch& w, const BodyProxy& body, uint64_t versionBefore) {
  if (w.queuedAt != kNotQueued) return;  // other changes wait for the sync anyway
  const uint64_t version = w.transform->Version();
  for (ColliderProxy* p : w.volumes) {
    // A part of the body's shape, or a follower just placed: nothing more to do. Anything else
    // (another body's volume, a change not yet looked at) is looked at in the next sync.
    if (p->body != &body || p->seenVersion != versionBefore) {
      Queue(w);
      return;
    }
  }
  for (ColliderProxy* p : w.volumes) p->seenVersion = version;
}

void PhysicsScene::Queue(ObjectWatch& w) {
  if (w.queuedAt != kNotQueued) return;
  w.queuedAt = moved_.size();
  moved_.push_back(&w);
}

void PhysicsScene::BuildGeometry(ColliderProxy& p) {
  Collider& c = *p.collider;
  p.builtShape = c.Shape();
  p.builtTrigger = c.IsTrigger();
  p.builtScale = c.transform().LossyScale();
  std::string problem;
  BuildShape(p.builtShape, p.builtScale, shapes_, p.geometry, problem);
  if (!problem.empty()) Log::Error(c.GetType().name + " of " + c.gameObject().Path() + " " + problem);
}

void PhysicsScene::RefreshCollider(ColliderProxy& p) {
  ++contactInputs_;
  const bool wasTrigger = p.builtTrigger;
  Detach(p);
  BuildGeometry(p);
  Attach(p);
  // A volume that turns into a trigger (or back) starts its contacts afresh.
  if (wasTrigger != p.builtTrigger && onColliderRemoved) onColliderRemoved(p.serial);
}

BodyProxy* PhysicsScene::FindBodyFor(const Collider& collider) const {
  for (const GameObject* o = &collider.gameObject(); o; o = o->Parent())
    for (const auto& component : o->Components())
      if (auto* rb = dynamic_cast<RigidBody*>(component.get()))
        if (BodyProxy* b = Access::Proxy(*rb)) return b;
  return nullptr;
}

void PhysicsScene::Attach(ColliderProxy& p) {
  Transform& t = p.collider->transform();
  p.lastPosition = t.Position();
  p.lastRotation = t.Rotation();
  p.body = FindBodyFor(*p.collider);
  const bool solidPart = !p.builtTrigger && p.builtShape.kind != ColliderShape::Kind::Mesh && p.geometry.shape;
  if (p.body && solidPart) {
    p.role = ColliderProxy::Role::Child;
    p.body->children.push_back(&p);
    RebuildBody(*p.body);
    return;
  }
  p.role = p.body ? ColliderProxy::Role::Follower : ColliderProxy::Role::Standalone;
  if (p.body) p.body->followers.push_back(&p);
  AddObject(p);
}

void PhysicsScene::Detach(ColliderProxy& p) {
  BodyProxy* body = p.body;
  if (p.role == ColliderProxy::Role::Child && body) {
    Erase(body->children, &p);
    p.childIndex = -1;
    RebuildBody(*body);
  } else {
    if (body) Erase(body->followers, &p);
    RemoveObject(p);
  }
  p.body = nullptr;
  p.role = ColliderProxy::Role::Standalone;
}

void PhysicsScene::Reattach(ColliderProxy& p) {
  if (FindBodyFor(*p.collider) == p.body) return;
  Detach(p);
  Attach(p);
}

void PhysicsScene::ReattachSubtree(GameObject& root) {
  for (Collider* c : root.GetComponentsInChildren<Collider>())
    if (ColliderProxy* p = Access::Proxy(*c)) Reattach(*p);
}

void PhysicsScene::RecordChain(ColliderProxy& p) {
  p.chain.clear();
  for (const GameObject* o = p.collider->gameObject().Parent(); o; o = o->Parent()) p.chain.push_back(o);
}

bool PhysicsScene::ChainChanged(const ColliderProxy& p) {
  const GameObject* o = p.collider->gameObject().Parent();
  for (const GameObject* expected : p.chain) {
    if (o != expected) return true;
    o = o->Parent();
  }
  return o != nullptr;
}

void PhysicsScene::AddObject(ColliderProxy& p) {
  ++contactInputs_;
  if (!p.geometry.shape) return;
  p.object = objects_.Make();
  btCollisionObject& o = *p.object;
  o.setCollisionShape(p.geometry.shape.get());
  o.setUserPointer(&p);
  o.setUserIndex(kOwnerCollider);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (p.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (p.geometry.edges) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  o.setCollisionFlags(flags);
  o.setWorldTransform(ToBt(p.lastPosition, p.lastRotation) * p.geometry.offset);
  // Out of Bullet's active set, as Bullet keeps its own static bodies: it boxes the object again
  // only when PlaceObject moves it, and never wakes it.
  o.setActivationState(ISLAND_SLEEPING);
  // Triggers find their contacts themselves after each step; they pair with nothing in the solver.
  if (p.builtTrigger) {
    world_->addCollisionObject(&o, kGroupTrigger, 0);
    layerBitsStale_ = true;
    p.triggerSlot = triggers_.size();
    triggers_.push_back(&p);
  } else {
    world_->addCollisionObject(&o, kGroupStatic, kGroupDynamic);
    layerBitsStale_ = true;
  }
  p.inWorld = true;
  // A mesh riding on a body must not collide with that body.
  if (p.body && !p.builtTrigger) {
    o.setIgnoreCollisionCheck(p.body->body.get(), true);
    p.body->body->setIgnoreCollisionCheck(&o, true);
  }
}

void PhysicsScene::RemoveObject(ColliderProxy& p) {
  ++contactInputs_;
  if (!p.object) return;
  if (p.inWorld && !p.builtTrigger) WakeAround(*p.object);
  if (p.inWorld) {
    world_->removeCollisionObject(p.object.get());
    layerBitsStale_ = true;
  }
  if (p.inWorld && p.builtTrigger) {
    triggers_[p.triggerSlot] = triggers_.back();
    triggers_[p.triggerSlot]->triggerSlot = p.triggerSlot;
    triggers_.pop_back();
  }
  if (p.body && p.body->body) p.body->body->setIgnoreCollisionCheck(p.object.get(), false);
  p.inWorld = false;
  p.object.reset();
}

void PhysicsScene::PlaceObject(ColliderProxy& p, Vector3 position, Quaternion rotation) {
  ++contactInputs_;
  p.lastPosition = position;
  p.lastRotation = rotation;
  if (!p.object) return;
  const bool solid = p.inWorld && !p.builtTrigger;
  if (solid) WakeAround(*p.object);
  p.object->setWorldTransform(ToBt(position, rotation) * p.geometry.offset);
  if (p.inWorld) world_->updateSingleAabb(p.object.get());
  if (solid) WakeAround(*p.object);
}

void PhysicsScene::WakeAround(const btCollisionObject& object) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      if (btRigidBody* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject)))
        if (!body->isStaticOrKinematicObject() && !body->isActive()) body->activate(true);
      return true;
    }
  } waker;
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  const btVector3 margin(0.05f, 0.05f, 0.05f);
  broadphase_->aabbTest(lo - margin, hi + margin, waker);
}

btTransform PhysicsScene::ChildTransformOf(const ColliderProxy& p, const BodyProxy& body) const {
  const GameObject& own = p.collider->gameObject();
  const GameObject& carrier = body.rigidBody->gameObject();
  if (&own == &carrier) return p.geometry.offset;
  const Transform& a = carrier.transform();
  const Transform& b = own.transform();
  const btTransform bodyPose = ToBt(a.Position(), a.Rotation());
  const btTransform partPose = ToBt(b.Position(), b.Rotation());
  return bodyPose.inverse() * partPose * p.geometry.offset;
}

void PhysicsScene::UpdateChildTransform(ColliderProxy& p) {
  ++contactInputs_;
  BodyProxy& body = *p.body;
  p.childTransform = ChildTransformOf(p, body);
  if (body.compound) {
    body.compound->updateChildTransform(p.childIndex, p.childTransform, true);
  } else if (CarriesOwnShape(body, body.built.kinematic, body.built.constraints)) {
    Centre(body, body.ObjectPose(), p.childTransform);
  } else {
    RebuildBody(body);
    return;
  }
  if (body.inWorld) world_->updateSingleAabb(body.body.get());
}

void PhysicsScene::Centre(BodyProxy& b, const btTransform& objectPose, const btTransform& centre) {
  ++contactInputs_;
  const bool centred = !(centre == btTransform::getIdentity());
  if (centred == b.centred && centre == b.centre) return;
  const btVector3 before = b.body->getWorldTransform().getOrigin();
  b.centre = centre;
  b.centred = centred;
  const btTransform pose = b.BodyPose(objectPose);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  // On a turning body the new centre moves at its own speed.
  b.body->setLinearVelocity(b.body->getLinearVelocity() + b.body->getAngularVelocity().cross(pose.getOrigin() - before));
}

// ---- bodies ----

void PhysicsScene::AddBody(RigidBody& rb) {
  ++contactInputs_;
  if (Access::Proxy(rb)) return;
  auto owned = bodyRecords_.Make();
  BodyProxy& b = *owned;
  b.rigidBody = &rb;
  b.transform = &rb.transform();
  b.scene = this;
  b.slot = bodies_.size();
  btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.Mass(), kMinMass), nullptr, &b.empty, btVector3(1, 1, 1));
  b.body.reset(new (b.bodyBytes) btRigidBody(info));
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kOwnerBody);
  const Transform& t = rb.transform();
  b.lastPosition = t.Position();
  b.lastRotation = t.Rotation();
  const btTransform pose = ToBt(b.lastPosition, b.lastRotation);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.body->setLinearVelocity(ToBt(Access::StoredVelocity(rb)));
  b.body->setAngularVelocity(ToBt(Access::StoredAngularVelocity(rb)));
  Access::Proxy(rb) = &b;
  bodies_.push_back(std::move(owned));
  // Volumes already in the simulation below this body now ride on it (a body enabled again from
  // a pool finds its volumes there); the body enters the world once, with all of them.
  b.assembling = true;
  ReattachSubtree(rb.gameObject());
  b.assembling = false;
  RebuildBody(b);
}

void PhysicsScene::RemoveBody(RigidBody& rb) {
  ++contactInputs_;
  BodyProxy* b = Access::Proxy(rb);
  if (!b) return;
  if (b->inWorld && b->HasSolidShape()) WakeAround(*b->body);
  Access::StoredVelocity(rb) = FromBt(b->body->getLinearVelocity());
  Access::StoredAngularVelocity(rb) = FromBt(b->body->getAngularVelocity());
  if (b->inWorld) world_->removeRigidBody(b->body.get());
  if (b->inWorld) layerBitsStale_ = true;
  b->inWorld = false;
  Access::Proxy(rb) = nullptr;
  // Its volumes go to the next body up, or stand alone.
  std::vector<ColliderProxy*> riders = b->children;
  riders.insert(riders.end(), b->followers.begin(), b->followers.end());
  b->children.clear();
  b->only = nullptr;
  b->followers.clear();
  for (ColliderProxy* p : riders) {
    RemoveObject(*p);
    p->body = nullptr;
    p->role = ColliderProxy::Role::Standalone;
    p->childIndex = -1;
  }
  b->body->setCollisionShape(&b->empty);
  SwapRemove(bodies_, b->slot);
  for (ColliderProxy* p : riders) Attach(*p);
}

void PhysicsScene::RefreshBody(BodyProxy& b) {
  // Mass, drag, gravity or frozen axes: the body takes them where it is. Only a switch between
  // kinematic and dynamic (it changes what the body may touch), or a one-volume body's turning
  // frozen or freed (it changes the body's shape), takes it out of the world and back (which, in
  // Bullet, looks for it among every moving body).
  const bool ownShape = b.HasSolidShape() && !b.compound;
  if (!b.inWorld || b.assembling || b.rigidBody->IsKinematic() != b.built.kinematic ||
      CarriesOwnShape(b, b.rigidBody->IsKinematic(), b.rigidBody->Constraints()) != ownShape) {
    RebuildBody(b);
    return;
  }
  if (b.HasSolidShape()) WakeAround(*b.body);
  ApplyBodySettings(b);
}

void PhysicsScene::RebuildBody(BodyProxy& b) {
  ++contactInputs_;
  b.only = b.children.size() == 1 ? b.children.front() : nullptr;
  if (b.assembling) return;
  if (b.inWorld && b.HasSolidShape()) WakeAround(*b.body);
  if (b.inWorld) world_->removeRigidBody(b.body.get());
  if (b.inWorld) layerBitsStale_ = true;
  b.inWorld = false;
  const btTransform objectPose = b.ObjectPose();
  for (size_t i = 0; i < b.children.size(); ++i) {
    ColliderProxy& child = *b.children[i];
    child.childIndex = static_cast<int>(i);
    child.childTransform = ChildTransformOf(child, b);
  }
  if (CarriesOwnShape(b, b.rigidBody->IsKinematic(), b.rigidBody->Constraints())) {
    // One volume, a character's capsule say: the body is that shape, centred on it.
    ColliderProxy& only = *b.children.front();
    b.body->setCollisionShape(only.geometry.shape.get());
    b.compound.reset();
    Centre(b, objectPose, only.childTransform);
  } else {
    // A box tree over the parts pays only for bodies of many parts; with a few, Bullet tests
    // each part's box in turn.
    const bool tree = b.children.size() > kPartsWithoutTree;
    auto compound = std::make_unique<btCompoundShape>(tree, static_cast<int>(b.children.size()));
    for (ColliderProxy* child : b.children) compound->addChildShape(child->childTransform, child->geometry.shape.get());
    b.body->setCollisionShape(b.children.empty() ? static_cast<btCollisionShape*>(&b.empty) : compound.get());
    b.compound = std::move(compound);
    Centre(b, objectPose, btTransform::getIdentity());
  }
  ApplyBodySettings(b);
  const bool kinematic = b.built.kinematic;
  const int group = kinematic ? kGroupKinematic : kGroupDynamic;
  const int mask = !b.HasSolidShape() ? 0 : kinematic ? kGroupDynamic : kGroupDynamic | kGroupStatic | kGroupKinematic;
  world_->addRigidBody(b.body.get(), group, mask);
  layerBitsStale_ = true;
  b.inWorld = true;
  if (kinematic) b.body->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsScene::ApplyBodySettings(BodyProxy& b) {
  ++contactInputs_;
  const BodySettings s = SettingsOf(*b.rigidBody);
  b.built = s;
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (s.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    const float mass = std::max(s.mass, kMinMass);
    btVector3 inertia(0, 0, 0);
    if (b.children.size() == 1) {
      b.children.front()->geometry.shape->calculateLocalInertia(mass, inertia);
    } else if (b.children.size() > 1) {
      b.compound->calculateLocalInertia(mass, inertia);
    } else {
      const float i = 0.4f * mass * 0.25f;  // a ball of radius 0.5
      inertia = btVector3(i, i, i);
    }
    body.setMassProps(mass, inertia);
    body.setCollisionFlags(flags);
    // Fast bodies are swept between steps so that they do not sink deep into thin ground.
    if (b.HasSolidShape()) {
      btVector3 lo, hi;
      body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 half = (hi - lo) * 0.5f;
      const float smallest = std::min({half.x(), half.y(), half.z()});
      body.setCcdMotionThreshold(smallest * 0.5f);
      body.setCcdSweptSphereRadius(smallest * 0.4f);
    }
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.setFlags(s.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(s.useGravity ? world_->getGravity() : btVector3(0, 0, 0));
  body.setDamping(Damping(s.drag, lastStep_), Damping(s.angularDrag, lastStep_));
  body.setFriction(s.friction);
  using C = RigidBodyConstraints;
  body.setLinearFactor(
      btVector3(Factor(s.constraints, C::FreezePositionX), Factor(s.constraints, C::FreezePositionY), Factor(s.constraints, C::FreezePositionZ)));
  body.setAngularFactor(
      btVector3(Factor(s.constraints, C::FreezeRotationX), Factor(s.constraints, C::FreezeRotationY), Factor(s.constraints, C::FreezeRotationZ)));
  body.updateInertiaTensor();
}

void PhysicsScene::TeleportBody(BodyProxy& b, Vector3 position, Quaternion rotation) {
  ++contactInputs_;
  const btTransform pose = b.BodyPose(ToBt(position, rotation));
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  if (!b.built.kinematic) b.body->activate(true);
  if (b.inWorld) world_->updateSingleAabb(b.body.get());
  b.lastPosition = position;
  b.lastRotation = rotation;
}

// ---- resolving Bullet objects ----

ColliderProxy* PhysicsScene::Resolve(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  switch (object->getUserIndex()) {
    case kOwnerCollider:
      return static_cast<ColliderProxy*>(object->getUserPointer());
    case kOwnerBody: {
      auto* body = static_cast<BodyProxy*>(object->getUserPointer());
      if (childIndex >= 0 && static_cast<size_t>(childIndex) < body->children.size()) return body->children[childIndex];
      return body->only;
    }
    default:
      return nullptr;
  }
}

bool PhysicsScene::MayAccept(const btCollisionObject* object, const QueryFilter& filter) {
  switch (object->getUserIndex()) {
    case kOwnerCollider:
      return filter.Accepts(*static_cast<ColliderProxy*>(object->getUserPointer()));
    case kOwnerBody: {
      auto* body = static_cast<BodyProxy*>(object->getUserPointer());
      return std::any_of(body->children.begin(), body->children.end(), [&](ColliderProxy* c) { return filter.Accepts(*c); });
    }
    default:
      return false;
  }
}

void PhysicsScene::RetakeLayers() {
  layersSeen_ = GameObject::LayerChanges();
  for (auto& c : colliders_) c->layer = c->collider->gameObject().Layer();
}

bool PhysicsScene::NothingAwake() const {
  const auto& bodies = world_->getNonStaticRigidBodies();
  for (int i = 0; i < bodies.size(); ++i)
    if (bodies[i]->isActive()) return false;
  return true;
}

void PhysicsScene::RefreshLayerBits() {
  const uint64_t changes = GameObject::LayerChanges();
  if (!layerBitsStale_ && changes == layerChangesSeen_) return;
  layerBitsStale_ = false;
  layerChangesSeen_ = changes;
  for (auto& list : layerObjects_) list.clear();
  const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* object = objects[i];
    uint32_t bits = 0;
    if (object->getUserIndex() == kOwnerCollider) {
      bits = 1u << static_cast<ColliderProxy*>(object->getUserPointer())->Layer();
    } else if (object->getUserIndex() == kOwnerBody) {
      for (const ColliderProxy* c : static_cast<BodyProxy*>(object->getUserPointer())->children) bits |= 1u << c->Layer();
    }
    object->setUserIndex2(static_cast<int>(bits));
    for (uint32_t b = bits; b; b &= b - 1) layerObjects_[static_cast<size_t>(std::countr_zero(b))].push_back(object);
  }
}

}  // namespace engine::physics_detail

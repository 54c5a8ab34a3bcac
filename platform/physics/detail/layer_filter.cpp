// Which pairs of volumes may touch at all: the project's layer collision table and the pairs
// code told to ignore each other. The broad phase asks before it pairs two objects; the contact
// lists ask again for each pair of volumes, so a body whose volumes sit on different layers
// touches with the right ones only.
#include <algorithm>
#include <span>

#include "platform/physics/collider.h"
#include "platform/physics/detail/access.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"

namespace engine::physics_detail {
namespace {

// The volumes a Bullet object stands for: one (kept in `one`), or the solid volumes of a body.
// The broad phase asks for every pair of neighbours each step, so nothing is copied.
std::span<ColliderProxy* const> VolumesOf(const btCollisionObject* object, ColliderProxy*& one) {
  if (!object) return {};
  if (object->getUserIndex() == kOwnerCollider) {
    one = static_cast<ColliderProxy*>(object->getUserPointer());
    return {&one, 1};
  }
  if (object->getUserIndex() == kOwnerBody) return static_cast<BodyProxy*>(object->getUserPointer())->children;
  return {};
}

uint64_t IdOf(const Collider& c) { return (uint64_t{c.Id().index} << 32) | c.Id().generation; }

std::pair<uint64_t, uint64_t> Key(const Collider& a, const Collider& b) {
  return std::minmax(IdOf(a), IdOf(b));
}

}  // namespace

bool PhysicsScene::MayTouch(const ColliderProxy& a, const ColliderProxy& b) const {
  if (!Layers::Collide(a.Layer(), b.Layer())) return false;
  return ignoredPairs_.empty() || !ignoredPairs_.count(Key(*a.collider, *b.collider));
}

bool PhysicsScene::LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  // Bullet's own group and mask test first.
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  ColliderProxy* oneA = nullptr;
  ColliderProxy* oneB = nullptr;
  const auto volumesA = VolumesOf(static_cast<const btCollisionObject*>(p0->m_clientObject), oneA);
  const auto volumesB = VolumesOf(static_cast<const btCollisionObject*>(p1->m_clientObject), oneB);
  if (volumesA.empty() || volumesB.empty()) return true;
  for (const ColliderProxy* a : volumesA)
    for (const ColliderProxy* b : volumesB)
      if (scene->MayTouch(*a, *b)) return true;
  return false;
}

void PhysicsScene::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  ++contactInputs_;
  const auto key = Key(a, b);
  if (ignore ? !ignoredPairs_.insert(key).second : ignoredPairs_.erase(key) == 0) return;
  // Pairs the broad phase already holds were made under the old rule: both start afresh.
  for (Collider* c : {&a, &b})
    if (ColliderProxy* p = Access::Proxy(*c)) Refilter(p->role == ColliderProxy::Role::Child ? p->body->body.get() : p->object.get());
}

void PhysicsScene::ForgetIgnored(const Collider& collider) {
  const uint64_t id = IdOf(collider);
  std::erase_if(ignoredPairs_, [&](const auto& key) { return key.first == id || key.second == id; });
}

void PhysicsScene::Refilter(btCollisionObject* object) {
  ++contactInputs_;
  if (!object) return;
  btBroadphaseProxy* handle = object->getBroadphaseHandle();
  if (!handle) return;
  const int group = handle->m_collisionFilterGroup, mask = handle->m_collisionFilterMask;
  if (auto* body = btRigidBody::upcast(object)) {
    world_->removeRigidBody(body);
    world_->addRigidBody(body, group, mask);
  } else {
    world_->removeCollisionObject(object);
    world_->addCollisionObject(object, group, mask);
  }
}

}  // namespace engine::physics_detail

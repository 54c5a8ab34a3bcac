#pragma once
// Collects the volumes a probe object touches in a Bullet contact test.
#include <functional>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/detail/physics_scene.h"

namespace engine::physics_detail {

// Touching: overlapping, or closer than this.
constexpr float kTouchDistance = 1e-4f;

// The volume a (possibly nested) part of a contact test stands for: the part of a body's compound
// is the one just below the object's own (a mesh's triangle, further down, is a part of a volume
// that stands alone).
inline ColliderProxy* ResolveWrapper(const btCollisionObjectWrapper* w) {
  const btCollisionObjectWrapper* part = w;
  while (part->m_parent && part->m_parent->m_parent) part = part->m_parent;
  return PhysicsScene::Resolve(w->getCollisionObject(), part->m_parent ? part->m_index : -1);
}

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  std::function<bool(const btCollisionObject*)> mayTouch;  // broad test on whole objects
  std::function<bool(const ColliderProxy&)> accepts;       // exact test on each volume
  std::vector<ColliderProxy*> found;                       // may repeat

  explicit OverlapCallback(const btCollisionObject* probe) : self(probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == self) return false;
    if (object->getUserIndex() == kOwnerBody && !static_cast<const BodyProxy*>(object->getUserPointer())->HasSolidShape())
      return false;
    return !mayTouch || mayTouch(object);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > kTouchDistance) return 0;
    const btCollisionObjectWrapper* other = a->getCollisionObject() == self ? b : a;
    ColliderProxy* p = ResolveWrapper(other);
    if (p && (!accepts || accepts(*p))) found.push_back(p);
    return 0;
  }
};

}  // namespace engine::physics_detail

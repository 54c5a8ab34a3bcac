// Which volumes touch after a step: trigger overlaps and solid contacts.
#include <algorithm>
#include <tuple>

#include "platform/physics/collider.h"
#include "platform/physics/detail/convert.h"
#include "platform/physics/detail/overlap_callback.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/scene/game_object.h"

namespace engine::physics_detail {
namespace {

// Volumes moved by the same body, or static on the same object, never touch each other.
bool SameCarrier(const ColliderProxy& a, const ColliderProxy& b) {
  if (a.body || b.body) return a.body == b.body;
  return &a.collider->gameObject() == &b.collider->gameObject();
}

// A Bullet object standing for one volume whichever part a contact names.
bool SingleVolume(const btCollisionObject* object) {
  if (object->getUserIndex() == kOwnerCollider) return true;
  return object->getUserIndex() == kOwnerBody && static_cast<const BodyProxy*>(object->getUserPointer())->children.size() == 1;
}

ContactPair MakePair(ColliderProxy& a, ColliderProxy& b, Vector3 point, Vector3 normalFromBToA, float separation) {
  if (a.serial > b.serial) return MakePair(b, a, point, -normalFromBToA, separation);
  return {a.serial, b.serial, a.collider, b.collider, point, normalFromBToA, separation};
}

// By serials, the first found of equal pairs first (an in-place sort: a step allocates nothing).
void SortUnique(std::vector<ContactPair>& pairs) {
  for (size_t i = 0; i < pairs.size(); ++i) pairs[i].order = static_cast<uint32_t>(i);
  auto less = [](const ContactPair& x, const ContactPair& y) {
    return std::tie(x.serialA, x.serialB, x.order) < std::tie(y.serialA, y.serialB, y.order);
  };
  // Bullet keeps its contacts from step to step in much the same order: often nothing to sort.
  if (!std::is_sorted(pairs.begin(), pairs.end(), less)) std::sort(pairs.begin(), pairs.end(), less);
  auto same = [](const ContactPair& x, const ContactPair& y) { return x.serialA == y.serialA && x.serialB == y.serialB; };
  pairs.erase(std::unique(pairs.begin(), pairs.end(), same), pairs.end());
}

}  // namespace

void PhysicsScene::CollectTriggerPairs(std::vector<ContactPair>& out) {
  out.clear();
  for (ColliderProxy* each : triggers_) {
    ColliderProxy& trigger = *each;
    OverlapCallback callback(trigger.object.get());
    world_->contactTest(trigger.object.get(), callback);
    for (ColliderProxy* other : callback.found) {
      if (other == &trigger || SameCarrier(trigger, *other) || !MayTouch(trigger, *other)) continue;
      out.push_back(MakePair(trigger, *other, Vector3(0), Vector3(0), 0));
    }
  }
  SortUnique(out);
}

void PhysicsScene::CollectCollisionPairs(std::vector<ContactPair>& out) {
  out.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    // Between two objects of one volume each every point names the same pair, and only the
    // first point of a pair counts: the rest need not be looked at.
    const bool onePair = SingleVolume(m->getBody0()) && SingleVolume(m->getBody1());
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& point = m->getContactPoint(j);
      // Resting contacts hover around zero; a clear gap is no contact.
      if (point.getDistance() > 0.01f) continue;
      ColliderProxy* a = Resolve(m->getBody0(), point.m_index0);
      ColliderProxy* b = Resolve(m->getBody1(), point.m_index1);
      if (!a || !b || a == b || a->builtTrigger || b->builtTrigger || !MayTouch(*a, *b)) {
        if (onePair) break;
        continue;
      }
      out.push_back(MakePair(*a, *b, FromBt(point.getPositionWorldOnB()), FromBt(point.m_normalWorldOnB), point.getDistance()));
      if (onePair) break;
    }
  }
  SortUnique(out);
}

}  // namespace engine::physics_detail

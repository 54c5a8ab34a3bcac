// Ray, sphere-cast and overlap queries against the volumes in the simulation.
#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/detail/convert.h"
#include "platform/physics/detail/overlap_callback.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/detail/sphere_overlap.h"
#include "platform/scene/game_object.h"

namespace engine::physics_detail {
namespace {

// Longer rays lose precision in the broadphase; nothing in a level is this far away.
constexpr float kMaxQueryDistance = 1e5f;
// An overlap query on layers holding at most this many objects tests each of them exactly.
constexpr size_t kDirectQueryObjects = 16;

// The query's segment in world space. The length is kept beside the ends because Bullet reports
// hits as fractions of the segment, and fraction times length gives the distance back.
struct Ray {
  btVector3 from, to;
  float length = 0;
};

// Fills `ray` and returns true, or returns false and leaves it unset. The direction need not be
// unit length: (0, 3, 4) has length 5, so with a maxDistance of 10 the ray ends at origin + (0, 6,
// 8).
bool MakeRay(Vector3 origin, Vector3 direction, float maxDistance, Ray& ray) {
  const float len = glm::length(direction);
  // The comparisons are negated so that NaN fails them too. A near-zero direction must stop here,
  // since it is divided by below.
  if (!(len > 1e-8f) || !(maxDistance > 0) || !std::isfinite(len)) return false;
  // An infinite maxDistance is allowed and becomes kMaxQueryDistance, which keeps the end point
  // finite.
  ray.length = std::min(maxDistance, kMaxQueryDistance);
  ray.from = ToBt(origin);
  ray.to = ToBt(origin + direction / len * ray.length);
  return true;
}

// Finds which volume a hit belongs to. For a hit with triangle index 2 on a body, part 2 is asked
// for; for triangle 57 of a mesh volume, or when Bullet gives no shape info, the part is -1.
ColliderProxy* ResolveRayHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  // A compound's part comes as the triangle index of the shape info; a mesh's triangle does not matter.
  const int part = object->getUserIndex() == kOwnerBody && info ? info->m_triangleIndex : -1;
  return PhysicsScene::Resolve(object, part);
}

// Gives the hit normal in world space at unit length. A local normal is turned by the object's
// rotation alone, since a direction has no position to move.
Vector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
  const btVector3 n = inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
  return math::Normalized(FromBt(n));
}

// A hit as the callbacks collect it, before ToHit turns it into the caller's RaycastHit.
struct Hit {
  ColliderProxy* proxy = nullptr;
  // From 0 at the start of the ray to 1 at its end.
  float fraction = 1;
  Vector3 normal{0};
  // Filled by the sweeps only. Ray hits leave it zero, and their point is worked out from the
  // fraction afterwards.
  Vector3 point{0};
};

// A Bullet query callback that only looks at volumes the query's filter may accept.
template <class Callback>
struct Filtered : Callback {
  // Held by reference, so the caller's filter must outlive the callback.
  const QueryFilter& filter;
  explicit Filtered(const QueryFilter& f) : filter(f) {}
  // Asked once per object, before its shape is tested. A body may carry several volumes, so
  // passing here is not enough: addSingleResult still checks the volume that was hit with Accepts.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PhysicsScene::MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
};

// Keeps the nearest accepted hit; `hit.proxy` stays null when there is none.
struct ClosestRay : Filtered<btCollisionWorld::RayResultCallback> {
  Hit hit;
  using Filtered::Filtered;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
    ColliderProxy* p = ResolveRayHit(r.m_collisionObject, r.m_localShapeInfo);
    // A refused volume returns the limit unchanged, so it cannot hide an accepted one behind it.
    if (!p || !filter.Accepts(*p) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    // Lowering the limit lets Bullet skip whatever lies farther: after a hit at 0.3, one at 0.5 no
    // longer counts.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = {p, r.m_hitFraction, WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorldSpace), Vector3(0)};
    return r.m_hitFraction;
  }
};

// Gathers each accepted hit in the order Bullet reports them, which is not by distance;
// NearestPerVolume sorts them later.
struct AllRay : Filtered<btCollisionWorld::RayResultCallback> {
  std::vector<Hit> hits;
  using Filtered::Filtered;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
    ColliderProxy* p = ResolveRayHit(r.m_collisionObject, r.m_localShapeInfo);
    if (p && filter.Accepts(*p))
      hits.push_back({p, r.m_hitFraction, WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorldSpace), Vector3(0)});
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep going
  }
};

// As ClosestRay, but for a moving sphere, and with the contact point taken from Bullet because it
// lies on the volume's surface and not on the path of the sphere's centre.
struct ClosestSweep : Filtered<btCollisionWorld::ConvexResultCallback> {
  Hit hit;
  using Filtered::Filtered;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorldSpace) override {
    // A volume the sphere already overlaps where it starts is not in its way.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    ColliderProxy* p = ResolveRayHit(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!p || !filter.Accepts(*p) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hit = {p, r.m_hitFraction, WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, inWorldSpace),
           FromBt(r.m_hitPointLocal)};
    return r.m_hitFraction;
  }
};

// As AllRay for a moving sphere, with the same rule as ClosestSweep for volumes overlapped at the
// start: they are left out.
struct AllSweep : Filtered<btCollisionWorld::ConvexResultCallback> {
  std::vector<Hit> hits;
  using Filtered::Filtered;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorldSpace) override {
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    ColliderProxy* p = ResolveRayHit(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (p && filter.Accepts(*p))
      hits.push_back({p, r.m_hitFraction, WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, inWorldSpace),
                      FromBt(r.m_hitPointLocal)});
    return m_closestHitFraction;  // keep going
  }
};

// Nearest first, one hit per volume (a mesh may be met several times): the nearest.
void NearestPerVolume(std::vector<Hit>& hits) {
  // Equal fractions fall back to the order of entry, so the result does not depend on the order in
  // which Bullet met the volumes.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.proxy->serial < b.proxy->serial;
  });
  std::vector<const ColliderProxy*> seen;
  // Relies on the sort above: the first hit seen of a volume is its nearest. Hits A 0.4, A 0.2, B
  // 0.3 become A 0.2, B 0.3.
  std::erase_if(hits, [&](const Hit& h) {
    if (std::find(seen.begin(), seen.end(), h.proxy) != seen.end()) return true;
    seen.push_back(h.proxy);
    return false;
  });
}

// Moves a sphere of `radius` along the ray, telling `callback` what it meets; false for a ray
// that goes nowhere.
bool Sweep(btCollisionWorld& world, Vector3 origin, float radius, Vector3 direction, float maxDistance, Ray& ray,
           btCollisionWorld::ConvexResultCallback& callback) {
  // True means only that the sweep ran; whether anything was met is for the caller to read from
  // the callback.
  if (!MakeRay(origin, direction, maxDistance, ray)) return false;
  // A zero or negative radius becomes a tiny sphere, so the cast then acts nearly like a ray.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
  from.setOrigin(ray.from);
  to.setOrigin(ray.to);
  world.convexSweepTest(&sphere, from, to, callback);
  return true;
}

// For a sphere cast the distance is how far the centre travelled, not how far away the contact
// point is. A fraction of 0.25 on a ray of length 10 gives 2.5.
RaycastHit ToHit(const Hit& h, const Ray& ray, Vector3 point) {
  RaycastHit out;
  out.point = point;
  out.normal = h.normal;
  out.distance = h.fraction * ray.length;
  out.collider = h.proxy->collider;
  return out;
}

Vector3 PointOnRay(const Ray& ray, float fraction) { return FromBt(ray.from.lerp(ray.to, fraction)); }

}  // namespace

// Returns false for an unusable ray as well as for a miss, and `hit` is then left as it was.
bool PhysicsScene::Raycast(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                           RaycastHit& hit) {
  Ray ray;
  if (!MakeRay(origin, direction, maxDistance, ray)) return false;
  ClosestRay callback(filter);
  world_->rayTest(ray.from, ray.to, callback);
  if (!callback.hit.proxy) return false;
  hit = ToHit(callback.hit, ray, PointOnRay(ray, callback.hit.fraction));
  return true;
}

void PhysicsScene::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                              std::vector<RaycastHit>& out) {
  // Cleared before the ray is checked, so an unusable ray gives an empty list and not the last
  // query's hits.
  out.clear();
  Ray ray;
  if (!MakeRay(origin, direction, maxDistance, ray)) return;
  AllRay callback(filter);
  world_->rayTest(ray.from, ray.to, callback);
  NearestPerVolume(callback.hits);
  for (const Hit& h : callback.hits) out.push_back(ToHit(h, ray, PointOnRay(ray, h.fraction)));
}

bool PhysicsScene::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              const QueryFilter& filter, RaycastHit& hit) {
  Ray ray;
  ClosestSweep callback(filter);
  // Sweep must run first: it fills both `ray` and the callback that the second test reads.
  if (!Sweep(*world_, origin, radius, direction, maxDistance, ray, callback) || !callback.hit.proxy) return false;
  hit = ToHit(callback.hit, ray, callback.hit.point);
  return true;
}

void PhysicsScene::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                 const QueryFilter& filter, std::vector<RaycastHit>& out) {
  out.clear();
  Ray ray;
  AllSweep callback(filter);
  if (!Sweep(*world_, origin, radius, direction, maxDistance, ray, callback)) return;
  NearestPerVolume(callback.hits);
  for (const Hit& h : callback.hits) out.push_back(ToHit(h, ray, h.point));
}

void PhysicsScene::OverlapSphere(Vector3 center, float radius, const QueryFilter& filter, std::vector<Collider*>& out) {
  out.clear();
  radius = std::max(radius, 1e-4f);
  const btVector3 c = ToBt(center);
  // 1. Candidates whose boxes meet the sphere's box and which have a volume on a wanted layer:
  // in a crowd the box meets many objects of other layers, and those go no further.
  RefreshLayerBits();
  struct Candidates : btBroadphaseAabbCallback {
    uint32_t mask = 0;
    std::vector<const btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (static_cast<uint32_t>(object->getUserIndex2()) & mask) objects.push_back(object);
      return true;
    }
  } candidates;
  candidates.mask = filter.mask;
  // Layers that hold few objects (the player's volumes, say) hand those over directly: the walk
  // of the broad phase would meet every volume near the sphere first.
  size_t onLayers = 0, layers = 0;
  for (uint32_t b = filter.mask; b; b &= b - 1, ++layers) onLayers += layerObjects_[static_cast<size_t>(std::countr_zero(b))].size();
  if (onLayers <= kDirectQueryObjects) {
    for (uint32_t b = filter.mask; b; b &= b - 1)
      for (const btCollisionObject* object : layerObjects_[static_cast<size_t>(std::countr_zero(b))])
        candidates.objects.push_back(object);
    if (layers > 1) {  // an object with volumes on two of the layers comes once
      std::sort(candidates.objects.begin(), candidates.objects.end());
      candidates.objects.erase(std::unique(candidates.objects.begin(), candidates.objects.end()), candidates.objects.end());
    }
  } else {
    broadphase_->aabbTest(c - btVector3(radius, radius, radius), c + btVector3(radius, radius, radius), candidates);
  }
  // 2. Each volume tested exactly; meshes through Bullet's contact test.
  std::vector<ColliderProxy*> found;
  std::unique_ptr<btSphereShape> sphere;
  std::unique_ptr<btCollisionObject> probe;
  auto touches = [&](ColliderProxy& p, const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose) {
    const SphereTest test = SphereTouchesShape(shape, pose, c, radius);
    if (test != SphereTest::Unknown) return test == SphereTest::Touches;
    if (!probe) {
      sphere = std::make_unique<btSphereShape>(radius);
      probe = std::make_unique<btCollisionObject>();
      probe->setCollisionShape(sphere.get());
      btTransform at = btTransform::getIdentity();
      at.setOrigin(c);
      probe->setWorldTransform(at);
    }
    OverlapCallback callback(probe.get());
    world_->contactPairTest(probe.get(), const_cast<btCollisionObject*>(&object), callback);
    return std::find(callback.found.begin(), callback.found.end(), &p) != callback.found.end();
  };
  for (const btCollisionObject* object : candidates.objects) {
    if (!MayAccept(object, filter)) continue;
    if (object->getUserIndex() == kOwnerCollider) {
      auto* p = static_cast<ColliderProxy*>(object->getUserPointer());
      if (touches(*p, *object, *object->getCollisionShape(), object->getWorldTransform())) found.push_back(p);
      continue;
    }
    auto* body = static_cast<BodyProxy*>(object->getUserPointer());
    for (ColliderProxy* child : body->children) {
      // A body's only volume is the body's own shape, placed with it.
      const btTransform pose = body->compound ? object->getWorldTransform() * child->childTransform : object->getWorldTransform();
      if (filter.Accepts(*child) && touches(*child, *object, *child->geometry.shape, pose)) found.push_back(child);
    }
  }
  // 3. In the order the volumes entered the simulation.
  std::sort(found.begin(), found.end(), [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  out.reserve(found.size());
  for (ColliderProxy* p : found) out.push_back(p->collider);
}

}  // namespace engine::physics_detail

#pragma once
// The Bullet world behind a PhysicsWorld and the proxies of its volumes and bodies.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/detail/pair_cache.h"
#include "platform/physics/detail/proxies.h"
#include "platform/physics/query_options.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace engine::physics_detail {

// Two volumes in contact this step; serialA < serialB.
struct ContactPair {
  uint64_t serialA = 0, serialB = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  Vector3 point{0};
  Vector3 normal{0};  // from b towards a
  float separation = 0;
  uint32_t order = 0;  // place among the step's contacts as found: of two equal pairs the first is kept
};

struct QueryFilter {
  uint32_t mask = ~0u;
  bool hitTriggers = true;
  bool Accepts(const ColliderProxy& p) const { return ((mask >> p.Layer()) & 1u) != 0 && (hitTriggers || !p.IsTrigger()); }
};

class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  // Registration, from the components' OnEnable / OnDisable and setters.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void RefreshCollider(ColliderProxy& proxy);  // shape, trigger flag or scale changed
  void AddBody(RigidBody& rigidBody);
  void RemoveBody(RigidBody& rigidBody);
  void RefreshBody(BodyProxy& proxy);  // settings changed
  void TeleportBody(BodyProxy& proxy, Vector3 position, Quaternion rotation);
  // Volumes riding on the body go where their objects are now.
  void PlaceFollowers(BodyProxy& proxy);

  // The step (scene_sync.cpp).
  void SyncFromScene();
  void Simulate(float step);
  void WriteBack();
  void SyncBody(BodyProxy& body);
  void SyncCollider(ColliderProxy& proxy);

  // Contacts after the step (contact_pairs.cpp); sorted by serials.
  void CollectTriggerPairs(std::vector<ContactPair>& out);
  void CollectCollisionPairs(std::vector<ContactPair>& out);

  // Queries (queries.cpp). Directions need not be unit length; a zero direction finds nothing.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter, RaycastHit& hit);
  void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                  std::vector<RaycastHit>& out);
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, const QueryFilter& filter,
                  RaycastHit& hit);
  void SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance, const QueryFilter& filter,
                     std::vector<RaycastHit>& out);
  void OverlapSphere(Vector3 center, float radius, const QueryFilter& filter, std::vector<Collider*>& out);

  // Which volumes may touch at all (layer_filter.cpp): the layer collision table and the pairs
  // told to ignore each other.
  bool MayTouch(const ColliderProxy& a, const ColliderProxy& b) const;
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  void ForgetIgnored(const Collider& collider);  // it is gone for good

  Vector3 Gravity() const;
  void SetGravity(Vector3 gravity);
  size_t ColliderCount() const { return colliders_.size(); }
  size_t BodyCount() const { return bodies_.size(); }
  float LastStep() const { return lastStep_; }

  // Told when a volume leaves the simulation, so that its contacts end.
  std::function<void(uint64_t serial)> onColliderRemoved;

  // Which volume a Bullet object (and, for a compound, its part) stands for.
  static ColliderProxy* Resolve(const btCollisionObject* object, int childIndex);
  // Whether a query may look at the object at all.
  static bool MayAccept(const btCollisionObject* object, const QueryFilter& filter);
  // Each Bullet object carries the layers of its volumes as bits in its user index 2 (all bits
  // until first set), made again after an object entered the simulation or any object took a
  // layer: a query drops objects of other layers in the broad phase without reaching their
  // volumes. A volume that left a body leaves its layer among the body's bits until then,
  // which only lets the body through to the exact test.
  // The same pass files every object under each layer of its bits (layerObjects_).
  void RefreshLayerBits();
  // Counts up with anything that may change which volumes touch: a volume or body coming,
  // going, being placed, reshaped or refiltered by code, gravity. With it unchanged, no body
  // awake and no layer changed since the solid contacts were last taken, a step moves nothing
  // and its solid contacts are the last step's (see PhysicsWorld::OnPhysicsStep).
  uint64_t ContactInputs() const { return contactInputs_; }
  // Whether every body that moves is asleep (a kinematic body never is).
  bool NothingAwake() const;
  // The volumes' own copies of their objects' layers, taken again after any object took a layer.
  void RefreshLayers() {
    if (GameObject::LayerChanges() != layersSeen_) RetakeLayers();
  }

 private:
  // The broad phase's question "may these two objects pair up?", answered by MayTouch.
  struct LayerFilter : btOverlapFilterCallback {
    const PhysicsScene* scene = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };
  // Takes the object out of the broad phase and back, so that its pairs are made anew.
  void Refilter(btCollisionObject* object);

  void BuildGeometry(ColliderProxy& proxy);
  BodyProxy* FindBodyFor(const Collider& collider) const;
  void Attach(ColliderProxy& proxy);  // to its body, or standalone
  void Detach(ColliderProxy& proxy);
  void Reattach(ColliderProxy& proxy);
  void RebuildBody(BodyProxy& body);
  void ApplyBodySettings(BodyProxy& body);
  void AddObject(ColliderProxy& proxy);
  void RemoveObject(ColliderProxy& proxy);
  void PlaceObject(ColliderProxy& proxy, Vector3 position, Quaternion rotation);
  // Bodies resting near the object wake up: what held them may have gone or moved.
  void WakeAround(const btCollisionObject& object);
  void UpdateChildTransform(ColliderProxy& proxy);
  // Puts the body's centre at `centre` in its object's frame, the object staying at `objectPose`.
  void Centre(BodyProxy& body, const btTransform& objectPose, const btTransform& centre);
  btTransform ChildTransformOf(const ColliderProxy& proxy, const BodyProxy& body) const;
  void ReattachSubtree(GameObject& root);
  void RecordChain(ColliderProxy& proxy);
  static bool ChainChanged(const ColliderProxy& proxy);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<PairCache> pairs_;  // before the broad phase that uses it
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  LayerFilter layerFilter_;
  std::set<std::pair<uint64_t, uint64_t>> ignoredPairs_;  // collider ids, the lower first
  uint64_t contactInputs_ = 0;
  bool layerBitsStale_ = true;  // also made stale when an object leaves, for layerObjects_
  uint64_t layerChangesSeen_ = 0;
  // The objects with a volume on each layer, as of the last RefreshLayerBits: an overlap query
  // on layers that hold few objects tests those directly instead of walking the broad phase.
  std::array<std::vector<const btCollisionObject*>, 32> layerObjects_;
  uint64_t layersSeen_ = 0;
  void RetakeLayers();
  ShapeCache shapes_;
  // Before the volumes and bodies, which give their objects and records back to them.
  ObjectArena<btCollisionObject> objects_;
  ObjectArena<ColliderProxy> colliderRecords_;
  ObjectArena<BodyProxy> bodyRecords_;
  std::vector<ObjectArena<ColliderProxy>::Owned> colliders_;
  std::vector<ObjectArena<BodyProxy>::Owned> bodies_;
  // The volumes of one object, told when its transform changes: a step looks only at the
  // volumes whose objects moved, never at the ones that stayed put.
  struct ObjectWatch final : TransformWatcher {
    PhysicsScene* scene = nullptr;
    Transform* transform = nullptr;
    std::vector<ColliderProxy*> volumes;
    size_t queuedAt = kNotQueued;  // place in moved_
    void TransformChanged() override { scene->Changed(*this); }
  };
  static constexpr size_t kNotQueued = static_cast<size_t>(-1);
  void Watch(ColliderProxy& proxy);
  void Unwatch(ColliderProxy& proxy);
  void Queue(ObjectWatch& watch);
  void Changed(ObjectWatch& watch);
  // A body writing its pose to its object: the volumes riding on it there are placed with it,
  // so that object is not queued for the next sync.
  void WrittenBack(ObjectWatch& watch, const BodyProxy& body, uint64_t versionBefore);
  const Transform* writing_ = nullptr;
  ObjectWatch* written_ = nullptr;
  std::unordered_map<const Transform*, std::unique_ptr<ObjectWatch>> watches_;
  std::vector<ObjectWatch*> moved_;  // since the last sync, in the order they moved; null: gone
  std::vector<ColliderProxy*> triggers_;  // trigger volumes in the simulation, in no order
  uint64_t nextSerial_ = 1;
  float lastStep_ = 0.02f;
};

}  // namespace engine::physics_detail

#pragma once
// Bullet's table of neighbouring objects (pairs whose boxes overlap), which also knows each
// object's own neighbours. Bullet's own table walks every pair in the world to find the ones of
// an object that leaves the world or changes shape, so making, removing or re-enabling an object
// cost as much as the whole world; here they cost as much as that object's neighbours.
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

class PairCache : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

 private:
  void Link(btBroadphaseProxy* a, btBroadphaseProxy* b);
  void Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);

  std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> neighbours_;
  std::vector<btBroadphaseProxy*> scratch_;
};

}  // namespace engine::physics_detail

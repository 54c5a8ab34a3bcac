#include "platform/physics/detail/pair_cache.h"

#include <algorithm>

namespace engine::physics_detail {

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  // The broad phase offers every overlapping pair of moving objects each step; most are there.
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  if (getNumOverlappingPairs() > before) Link(a, b);
  return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
  const int before = getNumOverlappingPairs();
  void* data = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
  if (getNumOverlappingPairs() < before) Unlink(a, b);
  return data;
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto it = neighbours_.find(proxy);
  if (it == neighbours_.end()) return;
  for (btBroadphaseProxy* other : it->second)
    if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto it = neighbours_.find(proxy);
  if (it == neighbours_.end()) return;
  // Removing a pair changes the list being walked: walk a copy.
  scratch_ = it->second;
  for (btBroadphaseProxy* other : scratch_) removeOverlappingPair(proxy, other, dispatcher);
  neighbours_.erase(proxy);
}

void PairCache::Link(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  neighbours_[a].push_back(b);
  neighbours_[b].push_back(a);
}

void PairCache::Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  auto drop = [&](btBroadphaseProxy* from, btBroadphaseProxy* other) {
    auto it = neighbours_.find(from);
    if (it == neighbours_.end()) return;
    std::vector<btBroadphaseProxy*>& list = it->second;
    auto at = std::find(list.begin(), list.end(), other);
    if (at == list.end()) return;
    *at = list.back();
    list.pop_back();  // the empty list stays until the object leaves: pairs come and go each step
  };
  drop(a, b);
  drop(b, a);
}

}  // namespace engine::physics_detail

/*
 * Keeps a table of object pools for each world and routes spawns and despawns through it. A name
 * maps to a list in registration order, so a search from the back gives the latest pool still
 * alive, and an earlier one serves again once that is gone. Lookups by name go through the current
 * world, lookups by object through the object's own. When no pool is found, a spawn gives null and
 * a despawn destroys the object.
 */
#include "platform/packages/pool/pools.h"

#include <map>
#include <vector>

#include "platform/core/log.h"
#include "platform/packages/pool/object_pool.h"
#include "platform/scene/game_object.h"
#include "platform/scene/system.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

// The world's pools by name (the latest one woken wins a name used twice).
class PoolRegistry final {
 public:
  // With `create` false, a world where no pool has registered gives null instead of gaining an
  // empty registry.
  static PoolRegistry* Of(World* world, bool create) {
    if (!world) return nullptr;
    return create ? &world->Registry<PoolRegistry>() : world->FindRegistry<PoolRegistry>();
  }
  // std::less<> lets find() take a string_view without building a std::string first.
  std::map<std::string, std::vector<Ref<ObjectPool>>, std::less<>> pools;
};

}  // namespace

void Pools::Register(ObjectPool& pool) {
  auto& list = PoolRegistry::Of(&pool.world(), true)->pools[pool.PoolName];
  if (!list.empty() && list.back())
    Log::Warning("Object pool \"" + pool.PoolName + "\" is set up twice (" + list.back()->gameObject().Path() + ", " +
                 pool.gameObject().Path() + "); the later one serves the name");
  list.push_back(&pool);
}

// PoolName must still be what it was at Register, since the entry is looked for only under that
// name. Refs that no longer resolve are dropped on the way.
void Pools::Unregister(ObjectPool& pool) {
  PoolRegistry* registry = PoolRegistry::Of(&pool.world(), false);
  if (!registry) return;
  auto it = registry->pools.find(pool.PoolName);
  if (it == registry->pools.end()) return;
  std::erase_if(it->second, [&](const Ref<ObjectPool>& p) { return !p || p == &pool; });
}

ObjectPool* Pools::Find(std::string_view name) {
  PoolRegistry* registry = PoolRegistry::Of(World::CurrentOrNull(), false);
  if (!registry) return nullptr;
  auto it = registry->pools.find(name);
  if (it == registry->pools.end()) return nullptr;
  // A pool marked destroyed is passed over even while its Ref still resolves.
  for (auto p = it->second.rbegin(); p != it->second.rend(); ++p)
    if (ObjectPool* pool = p->Get(); pool && !pool->IsDestroyed()) return pool;
  return nullptr;
}

GameObject* Pools::Spawn(std::string_view pool, const GameObject& templ, Vector3 position, Quaternion rotation,
                         GameObject* parent) {
  ObjectPool* found = Find(pool);
  if (!found) {
    Log::Error("Object pool \"" + std::string(pool) + "\" does not exist; " + templ.Name() + " not spawned");
    return nullptr;
  }
  return found->Spawn(templ, position, rotation, parent);
}

void Pools::Despawn(std::string_view pool, GameObject& object, float delay) {
  if (ObjectPool* found = Find(pool)) return found->Despawn(object, delay);
  Log::Warning("Object pool \"" + std::string(pool) + "\" does not exist; " + object.Path() + " destroyed instead");
  object.world().Destroy(&object, delay);
}

// Goes through the lists of all names, so a copy is traced to its maker even when a later pool has
// taken over the name.
ObjectPool* Pools::OwnerOf(const GameObject& object) {
  if (PoolRegistry* registry = PoolRegistry::Of(&object.world(), false))
    for (auto& [name, list] : registry->pools)
      for (const Ref<ObjectPool>& pool : list)
        if (pool && pool->Owns(object)) return pool.Get();
  return nullptr;
}

void Pools::Despawn(GameObject& object, float delay) {
  if (ObjectPool* pool = OwnerOf(object)) return pool->Despawn(object, delay);
  Log::Warning(object.Path() + " was not spawned from an object pool; destroyed instead");
  object.world().Destroy(&object, delay);
}

bool Pools::IsSpawned(const GameObject& object) {
  ObjectPool* pool = OwnerOf(object);
  return pool && pool->IsSpawned(object);
}

}  // namespace engine

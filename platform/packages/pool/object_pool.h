#pragma once
// An object pool (the Object Pool pattern): copies of templates made ahead and reused, so that
// bullets and their impact effects are not copied and destroyed at every shot. A pool is a
// component set up in scene content and found by its name:
//
//   {"type": "ObjectPool", "fields": {"PoolName": "VBullet", "Items": [
//      {"Template": {"template": "Bullet"}, "Preload": 20},
//      {"Template": {"template": "BulletImpact"}, "Preload": 10, "Limit": 30}]}}
//
// Spawn takes a waiting copy of the template (making one when none waits), places it, parents
// it (under the pool when no parent is given), activates it and then sends "OnSpawned" by name
// to its components. Despawn sends "OnDespawned", deactivates the copy and puts it back under
// the pool to wait, now or after a delay in scaled time. A delayed return belongs to the spawn
// that asked for it: a copy returned and spawned again meanwhile is not taken back by it.
// A template not listed is added on its first spawn. At a Limit, the oldest copy still out is
// taken back and reused (or the spawn fails with a warning, when RecycleOldest is off).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/register.h"

namespace engine {

// Messages the pool sends to the components of a copy.
inline constexpr const char* kOnSpawned = "OnSpawned";
inline constexpr const char* kOnDespawned = "OnDespawned";

struct PoolItem {
  ENGINE_RECORD(PoolItem)
 public:
  Ref<GameObject> Template;
  int Preload = 0;          // copies made when the pool wakes
  int Limit = 0;            // most copies at once; 0: no limit (the pool grows as needed)
  bool RecycleOldest = true;  // at the limit: reuse the oldest copy out (else the spawn fails)

  static void Describe(TypeBuilder<PoolItem>& t) {
    t.Field("Template", &PoolItem::Template);
    t.Field("Preload", &PoolItem::Preload);
    t.Field("Limit", &PoolItem::Limit);
    t.Field("RecycleOldest", &PoolItem::RecycleOldest);
  }
};

class ObjectPool final : public Behaviour {
  ENGINE_TYPE(ObjectPool, Behaviour)
 public:
  std::string PoolName;
  std::vector<PoolItem> Items;

  // A copy of `templ` placed at `position` / `rotation` (world), under `parent` when given.
  // Null (with a warning) when the template's limit is reached and nothing may be recycled.
  GameObject* Spawn(const GameObject& templ, Vector3 position, Quaternion rotation, GameObject* parent = nullptr);
  // Back to the pool now (delay 0) or after `delay` scaled seconds. An object this pool did not
  // make is destroyed, with a warning.
  void Despawn(GameObject& object, float delay = 0);
  bool IsSpawned(const GameObject& object) const;
  // Whether the object is one of this pool's copies (out or waiting).
  bool Owns(const GameObject& object) const;

  int SpawnedCount() const;
  int WaitingCount() const;
  // Copies of `templ` (out and waiting).
  int CopyCount(const GameObject& templ) const;

  static void Describe(TypeBuilder<ObjectPool>& t) {
    t.Field("PoolName", &ObjectPool::PoolName);
    t.Field("Items", &ObjectPool::Items);
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Copy {
    size_t item;        // index in items_
    bool spawned = false;
    uint64_t life = 0;  // counts the spawns of this copy
    uint64_t order = 0; // when it was last spawned, for recycling the oldest
  };
  struct Return {
    ObjectId object;
    uint64_t life;
    double due;
  };
  struct ItemState {
    Ref<GameObject> templ;
    PoolItem settings;
    std::vector<Ref<GameObject>> copies;   // out and waiting
    std::vector<Ref<GameObject>> waiting;  // the free list: the last one returned is spawned first
  };

  size_t ItemFor(const GameObject& templ);
  GameObject* MakeCopy(size_t item);
  GameObject* TakeWaiting(size_t item);
  static void TakeOffFreeList(ItemState& state, const GameObject& copy);
  void ReturnNow(GameObject& object, Copy& copy);

  std::vector<ItemState> items_;
  std::unordered_map<ObjectId, Copy> copies_;
  std::vector<Return> returns_;
  uint64_t spawns_ = 0;
};

}  // namespace engine

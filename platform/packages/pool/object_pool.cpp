#include "platform/packages/pool/object_pool.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/packages/pool/pools.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

ENGINE_REGISTER_RECORD(PoolItem);
ENGINE_REGISTER(ObjectPool);

// 1. Register under the pool's name; 2. each listed template with its preloaded copies.
void ObjectPool::Awake() {
  Pools::Register(*this);
  for (const PoolItem& listed : Items) {
    if (!listed.Template) {
      Log::Warning("Object pool \"" + PoolName + "\" on " + gameObject().Path() + ": an item has no template; left out");
      continue;
    }
    const size_t item = ItemFor(*listed.Template);
    items_[item].settings = listed;
    const int preload = listed.Limit > 0 ? std::min(listed.Preload, listed.Limit) : listed.Preload;
    while (static_cast<int>(items_[item].copies.size()) < preload) MakeCopy(item);
  }
}

void ObjectPool::OnDestroy() { Pools::Unregister(*this); }

size_t ObjectPool::ItemFor(const GameObject& templ) {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].templ == &templ) return i;
  ItemState state;
  state.templ = const_cast<GameObject*>(&templ);
  state.settings.Template = state.templ;
  items_.push_back(std::move(state));
  return items_.size() - 1;
}

// A new waiting copy: made inactive under the pool, so it wakes only at its first spawn.
GameObject* ObjectPool::MakeCopy(size_t item) {
  World::Batch batch(world());
  GameObject* copy = world().Instantiate(*items_[item].templ, &gameObject());
  copy->SetActive(false);
  items_[item].copies.push_back(copy);
  items_[item].waiting.push_back(copy);
  copies_[copy->Id()] = Copy{item};
  return copy;
}

// Searched from the end, where `copy` has just been put (its despawn notification may have
// returned others after it).
void ObjectPool::TakeOffFreeList(ItemState& state, const GameObject& copy) {
  for (auto it = state.waiting.rbegin(); it != state.waiting.rend(); ++it)
    if (it->Get() == &copy) {
      state.waiting.erase(std::next(it).base());
      return;
    }
}

// A waiting copy of the item, off its free list; else a new one while under the limit; else
// the oldest one out.
GameObject* ObjectPool::TakeWaiting(size_t item) {
  ItemState& state = items_[item];
  while (!state.waiting.empty()) {
    Ref<GameObject> c = state.waiting.back();
    state.waiting.pop_back();
    if (c) return c.Get();  // else destroyed by someone else while it waited
  }
  std::erase_if(state.copies, [](const Ref<GameObject>& c) { return !c; });  // destroyed by someone else
  const int limit = state.settings.Limit;
  if (limit <= 0 || static_cast<int>(state.copies.size()) < limit) {
    GameObject* copy = MakeCopy(item);
    TakeOffFreeList(state, *copy);
    return copy;
  }
  if (!state.settings.RecycleOldest) {
    Log::Warning("Object pool \"" + PoolName + "\": all " + std::to_string(limit) + " copies of " +
                 state.templ->Name() + " are out; nothing spawned");
    return nullptr;
  }
  GameObject* oldest = nullptr;
  for (const Ref<GameObject>& c : state.copies)
    if (!oldest || copies_[c.Id()].order < copies_[oldest->Id()].order) oldest = c.Get();
  ReturnNow(*oldest, copies_[oldest->Id()]);
  TakeOffFreeList(state, *oldest);  // it goes straight out again
  return oldest;
}

// 1. A copy to use; 2. parent and place it; 3. activate it; 4. tell its components.
GameObject* ObjectPool::Spawn(const GameObject& templ, Vector3 position, Quaternion rotation, GameObject* parent) {
  GameObject* object = TakeWaiting(ItemFor(templ));
  if (!object) return nullptr;
  Copy& copy = copies_[object->Id()];
  copy.spawned = true;
  copy.life++;
  copy.order = ++spawns_;
  object->transform().SetParent(parent ? &parent->transform() : &transform(), false);
  object->transform().SetPositionAndRotation(position, rotation);
  object->SetActive(true);
  object->SendMessage(kOnSpawned, {}, SendMessageOptions::DontRequireReceiver);
  return object;
}

// 1. Tell its components; 2. deactivate it; 3. back under the pool, waiting.
void ObjectPool::ReturnNow(GameObject& object, Copy& copy) {
  copy.spawned = false;
  object.SendMessage(kOnDespawned, {}, SendMessageOptions::DontRequireReceiver);
  object.SetActive(false);
  object.transform().SetParent(&transform(), false);
  items_[copy.item].waiting.push_back(&object);
}

void ObjectPool::Despawn(GameObject& object, float delay) {
  auto it = copies_.find(object.Id());
  if (it == copies_.end()) {
    Log::Warning("Object pool \"" + PoolName + "\": " + object.Path() + " is not one of its objects; destroyed instead");
    world().Destroy(&object, delay);
    return;
  }
  if (delay > 0) {
    returns_.push_back({object.Id(), it->second.life, world().clock().Time() + delay});
    return;
  }
  if (it->second.spawned) ReturnNow(object, it->second);
}

// Delayed returns that are due, each only for the spawn that asked for it.
void ObjectPool::Update() {
  if (returns_.empty()) return;
  const double now = world().clock().Time();
  std::vector<Return> due;
  std::erase_if(returns_, [&](const Return& r) {
    if (r.due > now) return false;
    due.push_back(r);
    return true;
  });
  for (const Return& r : due) {
    auto it = copies_.find(r.object);
    auto* object = dynamic_cast<GameObject*>(Object::Resolve(r.object));
    if (it == copies_.end() || !object || !it->second.spawned || it->second.life != r.life) continue;
    ReturnNow(*object, it->second);
  }
}

bool ObjectPool::IsSpawned(const GameObject& object) const {
  auto it = copies_.find(object.Id());
  return it != copies_.end() && it->second.spawned;
}

bool ObjectPool::Owns(const GameObject& object) const { return copies_.contains(object.Id()); }

int ObjectPool::SpawnedCount() const {
  int n = 0;
  for (const auto& [id, copy] : copies_)
    if (copy.spawned && Object::Resolve(id)) ++n;
  return n;
}

int ObjectPool::WaitingCount() const {
  int n = 0;
  for (const auto& [id, copy] : copies_)
    if (!copy.spawned && Object::Resolve(id)) ++n;
  return n;
}

int ObjectPool::CopyCount(const GameObject& templ) const {
  for (const ItemState& state : items_)
    if (state.templ == &templ)
      return static_cast<int>(std::count_if(state.copies.begin(), state.copies.end(), [](const auto& c) { return bool(c); }));
  return 0;
}

}  // namespace engine

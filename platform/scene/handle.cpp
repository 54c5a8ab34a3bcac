/*
 * Gives each Object an id from one shared table of slots and turns ids back into pointers.
 * Construction takes a freed slot if there is one and raises its generation; destruction empties
 * the slot, and Resolve returns null when the generations differ.
 */
#include "platform/scene/handle.h"

#include <vector>

namespace engine {
namespace {
// The object database: slot i holds the live object of index i, or null.
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};
struct ObjectDb {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
  std::vector<uint32_t> free;
  size_t live = 0;
};
ObjectDb& Db() {
  static ObjectDb db;
  return db;
}
}  // namespace

Object::Object() {
  ObjectDb& db = Db();
  uint32_t index;
  if (!db.free.empty()) {
    index = db.free.back();
    db.free.pop_back();
  } else {
    index = static_cast<uint32_t>(db.slots.size());
    db.slots.push_back({});
  }
  Slot& slot = db.slots[index];
  slot.object = this;
  // If slot 5 was freed at generation 1, its next object gets {5, 2}, and a handle still holding
  // {5, 1} reads as absent.
  slot.generation += 1;
  id_ = {index, slot.generation};
  ++db.live;
}

Object::~Object() {
  ObjectDb& db = Db();
  Slot& slot = db.slots[id_.index];
  slot.object = nullptr;
  db.free.push_back(id_.index);
  --db.live;
}

Object* Object::Resolve(ObjectId id) {
  if (!id) return nullptr;
  const ObjectDb& db = Db();
  if (id.index >= db.slots.size()) return nullptr;
  const Slot& slot = db.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Db().live; }

}  // namespace engine

#include "platform/physics/detail/object_arena.h"

#include <new>

namespace engine::physics_detail {

ObjectArena::Owned ObjectArena::Make() {
  if (free_.empty()) {
    chunks_.push_back(std::make_unique<Slot[]>(kChunk));
    Slot* chunk = chunks_.back().get();
    // In reverse, so that objects made one after another sit in address order.
    for (size_t i = kChunk; i-- > 0;) free_.push_back(&chunk[i]);
  }
  Slot* slot = free_.back();
  free_.pop_back();
  ++live_;
  return Owned(new (slot->bytes) btCollisionObject(), Return{this});
}

void ObjectArena::Give(btCollisionObject* object) {
  if (!object) return;
  object->~btCollisionObject();
  free_.push_back(reinterpret_cast<Slot*>(object));
  --live_;
}

}  // namespace engine::physics_detail

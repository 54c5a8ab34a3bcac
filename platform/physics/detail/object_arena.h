#pragma once
// The Bullet objects of static and trigger volumes, made side by side in chunks instead of one by
// one among the scene's other allocations: Bullet walks every object of its world each step (for
// its islands), and objects next to each other in memory make that walk a sequential read.
#include <cstddef>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

class ObjectArena {
 public:
  ObjectArena() = default;
  ObjectArena(const ObjectArena&) = delete;
  ObjectArena& operator=(const ObjectArena&) = delete;

  // Gives the object back to the arena when its owner lets go of it.
  struct Return {
    ObjectArena* arena = nullptr;
    void operator()(btCollisionObject* object) const { arena->Give(object); }
  };
  using Owned = std::unique_ptr<btCollisionObject, Return>;

  Owned Make();
  size_t Live() const { return live_; }

 private:
  struct alignas(btCollisionObject) Slot {
    unsigned char bytes[sizeof(btCollisionObject)];
  };
  static constexpr size_t kChunk = 256;
  void Give(btCollisionObject* object);

  std::vector<std::unique_ptr<Slot[]>> chunks_;
  std::vector<Slot*> free_;  // the next one taken last
  size_t live_ = 0;
};

}  // namespace engine::physics_detail

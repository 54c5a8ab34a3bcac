#pragma once
// Objects of one kind made side by side in chunks instead of one by one among the scene's other
// allocations: the Bullet objects of static and trigger volumes, the records of volumes and
// bodies (a body's record holds its Bullet body). Bullet and each physics step walk all of them;
// objects made one after another sit next to each other in memory, so those walks are
// sequential reads. An object keeps its address for its whole life.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine::physics_detail {

template <class T>
class ObjectArena {
 public:
  ObjectArena() = default;
  ObjectArena(const ObjectArena&) = delete;
  ObjectArena& operator=(const ObjectArena&) = delete;

  // Gives the object back to the arena when its owner lets go of it.
  struct Return {
    ObjectArena* arena = nullptr;
    void operator()(T* object) const { arena->Give(object); }
  };
  using Owned = std::unique_ptr<T, Return>;

  template <class... Args>
  Owned Make(Args&&... args) {
    if (free_.empty()) {
      chunks_.push_back(std::make_unique<Slot[]>(kChunk));
      Slot* chunk = chunks_.back().get();
      // In reverse, so that objects made one after another sit in address order.
      for (size_t i = kChunk; i-- > 0;) free_.push_back(&chunk[i]);
    }
    Slot* slot = free_.back();
    T* object = new (slot->bytes) T(std::forward<Args>(args)...);
    free_.pop_back();
    ++live_;
    return Owned(object, Return{this});
  }
  size_t Live() const { return live_; }

 private:
  struct alignas(T) Slot {
    unsigned char bytes[sizeof(T)];
  };
  static constexpr size_t kChunk = 256;

  void Give(T* object) {
    if (!object) return;
    object->~T();
    free_.push_back(reinterpret_cast<Slot*>(object));
    --live_;
  }

  std::vector<std::unique_ptr<Slot[]>> chunks_;
  std::vector<Slot*> free_;  // the next one taken last
  size_t live_ = 0;
};

}  // namespace engine::physics_detail

#pragma once
// A map keyed by object ids, stored by the id's slot index: finding an object's entry is an index
// and a generation check, never a hash or a search. Slot indexes are reused as objects come and
// go, so the map's length is the most objects alive at once, and an erased entry keeps its value's
// storage for the next object in that slot (a list per object stops allocating once warm).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/handle.h"

namespace engine {

template <class T>
class IdMap {
 public:
  T* Find(ObjectId id) {
    if (!id || id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.used && s.generation == id.generation ? &s.value : nullptr;
  }
  const T* Find(ObjectId id) const { return const_cast<IdMap*>(this)->Find(id); }
  bool Contains(ObjectId id) const { return Find(id) != nullptr; }

  // The entry of `id`, made if absent. What an earlier object left in the slot is cleared first
  // (T's own clear(), which keeps its storage).
  T& Take(ObjectId id) {
    if (id.index >= slots_.size()) slots_.resize(id.index + 1);
    Slot& s = slots_[id.index];
    if (!s.used || s.generation != id.generation) {
      s.value.clear();
      s.generation = id.generation;
      if (!s.used) ++size_;
      s.used = true;
    }
    return s.value;
  }

  void Erase(ObjectId id) {
    if (!Find(id)) return;
    slots_[id.index].used = false;
    --size_;
  }
  size_t size() const { return size_; }

 private:
  struct Slot {
    T value{};
    uint32_t generation = 0;
    bool used = false;
  };
  std::vector<Slot> slots_;
  size_t size_ = 0;
};

// A short list of small numbers (places in some pool). Most objects own one or two of whatever is
// listed, so the first few are kept in place: reading or changing the list touches no other memory.
// Past that the list moves to the heap, and stays there until it is cleared.
class SlotList {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint32_t* begin() { return data(); }
  uint32_t* end() { return data() + size_; }
  const uint32_t* begin() const { return data(); }
  const uint32_t* end() const { return data() + size_; }
  uint32_t& operator[](size_t i) { return data()[i]; }
  uint32_t operator[](size_t i) const { return data()[i]; }
  uint32_t& back() { return data()[size_ - 1]; }
  uint32_t back() const { return data()[size_ - 1]; }
  void push_back(uint32_t v) {
    if (!spilled() && size_ == kInPlace) {
      if (!spill_) spill_ = std::make_unique<std::vector<uint32_t>>();
      spill_->assign(inPlace_, inPlace_ + kInPlace);
      spilled_ = true;
    }
    if (spilled()) {
      spill_->push_back(v);
    } else {
      inPlace_[size_] = v;
    }
    ++size_;
  }
  void pop_back() {
    if (spilled()) spill_->pop_back();
    --size_;
  }
  void clear() {
    if (spill_) spill_->clear();
    spilled_ = false;
    size_ = 0;
  }

 private:
  static constexpr uint32_t kInPlace = 3;
  bool spilled() const { return spilled_; }
  uint32_t* data() { return spilled() ? spill_->data() : inPlace_; }
  const uint32_t* data() const { return spilled() ? spill_->data() : inPlace_; }
  // Four words and a pointer: an id map's slot is half a cache line.
  uint32_t size_ : 31 = 0;
  uint32_t spilled_ : 1 = 0;  // the list lives in spill_
  uint32_t inPlace_[kInPlace] = {};
  std::unique_ptr<std::vector<uint32_t>> spill_;  // kept once made, for the next object in the slot
};

// Object ids to lists of places in some pool, the common use.
using IdLists = IdMap<SlotList>;

}  // namespace engine

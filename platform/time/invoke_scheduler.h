#pragma once
// Delayed and repeating calls of a behaviour's operations by name, counted in scaled time.
//
// Pending calls live in a pool of slots and wait in a queue ordered by due time (then by the
// order they were asked for); each behaviour's calls are indexed by its id. Running the due ones
// costs only what falls due, and cancelling a behaviour's calls costs only what that behaviour has
// pending. Freed slots, their operation names' storage and the queue's storage are used again.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/id_map.h"

namespace engine {

class Behaviour;
class Clock;

class InvokeScheduler {
 public:
  explicit InvokeScheduler(const Clock& clock) : clock_(clock) {}

  void Invoke(Behaviour& target, std::string_view operation, float delay);
  // A first delay of 0 calls at once; then every interval.
  void InvokeRepeating(Behaviour& target, std::string_view operation, float firstDelay, float interval);
  void Cancel(const Behaviour& target);
  void Cancel(const Behaviour& target, std::string_view operation);
  bool IsPending(const Behaviour& target, std::string_view operation) const;
  bool IsPending(const Behaviour& target) const;
  size_t Count() const { return pending_; }

  // Frame loop: makes every due call, earliest first.
  void RunDue();

 private:
  struct Entry {
    uint64_t seq = 0;  // the order it was asked for; 0 while the slot is free
    Ref<Behaviour> target;
    std::string operation;
    double due = 0;
    float interval = 0;  // 0: a single call
    uint32_t targetPlace = 0;  // place in its target's list
  };
  // A place in the queue; a call has one at a time. It goes stale when its call is cancelled;
  // stale ones are skipped.
  struct Key {
    double due;
    uint64_t seq;
    uint32_t slot;
    bool operator>(const Key& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };

  uint32_t Add(Behaviour& target, std::string_view operation, double due, float interval);
  bool Current(const Key& key) const { return pendingSeq_[key.slot] == key.seq; }
  void Push(const Key& key);
  void Call(uint32_t slot);
  void Kill(uint32_t slot);
  void Sweep();

  const Clock& clock_;
  // A deque: entries stay put while the call being made asks for more.
  std::deque<Entry> slots_;
  // The pending call's seq by slot, 0 when none (free, or cancelled and not yet freed): telling a
  // stale place from a current one reads this short array, not the entries.
  std::vector<uint64_t> pendingSeq_;
  std::vector<uint32_t> freeSlots_;
  IdLists byTarget_;
  std::vector<Key> queue_;  // a heap, earliest on top
  std::vector<uint32_t> finished_;  // dead during a run, freed after it
  uint64_t nextSeq_ = 1;
  size_t pending_ = 0;
  int running_ = 0;
};

}  // namespace engine

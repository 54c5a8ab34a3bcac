#pragma once
// Delayed and repeating calls of a behaviour's operations by name, counted in scaled time.
//
// Pending calls wait in a queue ordered by due time (then by the order they were asked for), and
// each behaviour's calls are indexed by its id: running the due ones costs only what falls due,
// and cancelling a behaviour's calls costs only what that behaviour has pending.
#include <cstdint>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/handle.h"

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
    uint64_t seq;
    Ref<Behaviour> target;
    std::string operation;
    double due;
    float interval;  // 0: a single call
    bool dead = false;
    size_t targetSlot = 0;  // place in its target's list
  };
  // A place in the queue. It goes stale when its call is cancelled; stale ones are skipped.
  struct Key {
    double due;
    uint64_t seq;
    bool operator>(const Key& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };

  Entry& Add(Behaviour& target, std::string_view operation, double due, float interval);
  void Call(Entry& e);
  void Kill(Entry& e);
  void Sweep();

  const Clock& clock_;
  std::unordered_map<uint64_t, Entry> entries_;  // by seq; nodes stay put while calls add more
  std::unordered_map<ObjectId, std::vector<Entry*>> byTarget_;
  std::priority_queue<Key, std::vector<Key>, std::greater<Key>> queue_;
  std::vector<uint64_t> finished_;  // dead during a run, freed after it
  uint64_t nextSeq_ = 1;
  size_t pending_ = 0;
  int running_ = 0;
};

}  // namespace engine

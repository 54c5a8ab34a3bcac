#pragma once
// Runs the started routines: each on a host behaviour, resumed by the frame loop when its wait ends.
//
// Routines live in a pool of slots (Object Pool): a handle names its slot and the routine's start
// number, so finding one is an index, never a search, and a handle of a routine that ended reads
// as not running. Routines are indexed by their host behaviour, so stopping one, or every one on a
// host or on the host's scene object, costs only what is stopped. A routine waiting for seconds sits in
// a queue ordered by wake time: a frame looks only at the routines that wake in it, and only
// those are checked for a host that has gone. Those that wake together resume in the order they
// were started.
#include <cstdint>
#include <queue>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/id_map.h"
#include "platform/time/routine.h"

namespace engine {

class Behaviour;
class Clock;
class GameObject;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();

  // Runs the routine at once until its first wait.
  RoutineHandle Start(Behaviour& host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour& host);
  void StopAllOn(const GameObject& object);
  bool IsRunning(RoutineHandle handle) const { return Running(handle.id, handle.slot) != nullptr; }
  size_t Count() const { return running_; }

  // Frame loop: after the frame updates, and after each physics step.
  void ResumeFrame();
  void ResumeFixedStep();

 private:
  // The routine, then the routines it awaits, innermost last. Most routines await nothing: the
  // first one is kept in place.
  class Stack {
   public:
    bool empty() const { return size_ == 0; }
    Routine::Handle& back() { return size_ == 1 ? first_ : more_.back(); }
    void push_back(Routine::Handle h) {
      if (size_++ == 0) {
        first_ = h;
      } else {
        more_.push_back(h);
      }
    }
    void pop_back() {
      if (--size_ > 0) more_.pop_back();
    }
    void DestroyFrames();  // innermost first
   private:
    Routine::Handle first_;
    std::vector<Routine::Handle> more_;
    size_t size_ = 0;
  };
  struct Entry {
    uint64_t id = 0;  // start number; 0 while the slot is free
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    Ref<Behaviour> host;
    Stack stack;
    uint32_t hostPlace = 0;  // place in its host's list
  };
  // A routine in a list or queue of what it waits for; stale once it stopped or waits anew.
  struct Waiter {
    uint64_t id;
    uint32_t slot;
  };
  struct Wake {
    double until;
    uint64_t id;
    uint32_t slot;
    bool operator>(const Wake& o) const { return until != o.until ? until > o.until : id > o.id; }
  };
  using WakeQueue = std::priority_queue<Wake, std::vector<Wake>, std::greater<Wake>>;

  Entry* Running(uint64_t id, uint32_t slot);
  const Entry* Running(uint64_t id, uint32_t slot) const;
  void Advance(uint32_t slot);
  void File(Entry& entry, uint32_t slot);  // into the list or queue of what it waits for
  void Kill(uint32_t slot);
  void Free(uint32_t slot);
  // The routines of the hosts `eachHost` names (it calls what it is given with each host's id),
  // in the order they were started.
  template <class EachHost>
  void KillAll(EachHost eachHost);
  void Compact();
  void Resume(RoutineWait kind);
  void TakeWoken(WakeQueue& queue, RoutineWait wait, double now, std::vector<Waiter>& out);

  const Clock& clock_;
  std::vector<Entry> slots_;
  // The running routine's start number by slot, 0 when none (free, or stopped and not yet freed):
  // telling a stale place in a queue from a current one reads this short array, not the entries.
  std::vector<uint64_t> runningIds_;
  std::vector<uint32_t> freeSlots_;
  IdLists byHost_;  // slots by host
  std::vector<Waiter> nextFrame_, nextFixedStep_;  // waiting for the next frame / physics step
  WakeQueue scaledWakes_, realWakes_;
  std::vector<Waiter> due_;          // this pass's woken routines, reused
  std::vector<Waiter> stopping_;     // a host's routines as they are stopped, reused
  std::vector<uint32_t> finished_;   // ended or stopped, their frames freed at depth 0
  uint64_t nextId_ = 1;
  size_t running_ = 0;
  int depth_ = 0;  // resume depth; frames are freed only at depth 0
};

}  // namespace engine

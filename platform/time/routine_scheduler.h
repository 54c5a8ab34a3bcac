#pragma once
// Runs the started routines: each on a host behaviour, resumed by the frame loop when its wait ends.
//
// Routines are kept by id and indexed by their host behaviour and its scene object, so stopping
// one, or every one on a host, costs only what is stopped. A routine waiting for seconds sits in
// a queue ordered by wake time: a frame looks only at the routines that wake in it, and only
// those are checked for a host that has gone. Those that wake together resume in the order they
// were started.
#include <cstdint>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "platform/scene/handle.h"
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
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const { return running_.size(); }

  // Frame loop: after the frame updates, and after each physics step.
  void ResumeFrame();
  void ResumeFixedStep();

 private:
  struct Entry {
    uint64_t id = 0;
    Ref<Behaviour> host;
    ObjectId object;  // the host's scene object
    std::vector<Routine::Handle> stack;  // the routine, then the routines it awaits
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    bool dead = false;
    size_t hostSlot = 0, objectSlot = 0;  // places in the host indexes
  };
  // A routine waiting for seconds, by wake time; stale once the routine stopped or waits anew.
  struct Wake {
    double until;
    uint64_t id;
    bool operator>(const Wake& o) const { return until != o.until ? until > o.until : id > o.id; }
  };
  using WakeQueue = std::priority_queue<Wake, std::vector<Wake>, std::greater<Wake>>;
  using Index = std::unordered_map<ObjectId, std::vector<Entry*>>;

  void Advance(Entry& entry);
  void File(Entry& entry);  // into the list or queue of what it waits for
  void Kill(Entry& entry);
  void KillAll(Index& index, ObjectId key);
  void Compact();
  void Resume(RoutineWait kind);
  Entry* Waiting(uint64_t id);
  void TakeWoken(WakeQueue& queue, RoutineWait wait, double now, std::vector<uint64_t>& out);

  const Clock& clock_;
  std::unordered_map<uint64_t, std::unique_ptr<Entry>> running_;  // by id
  Index byHost_, byObject_;
  std::vector<uint64_t> nextFrame_, nextFixedStep_;  // waiting for the next frame / physics step
  WakeQueue scaledWakes_, realWakes_;
  std::vector<uint64_t> due_;  // this pass's woken routines, reused
  std::vector<std::unique_ptr<Entry>> finished_;  // ended or stopped, their frames freed at depth 0
  uint64_t nextId_ = 1;
  int depth_ = 0;  // resume depth; frames are freed only at depth 0
};

}  // namespace engine

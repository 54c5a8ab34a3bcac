#pragma once
// Runs the started routines: each on a host behaviour, resumed by the frame loop when its wait ends.
#include <cstdint>
#include <memory>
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
  size_t Count() const;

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
  };
  void Advance(Entry& entry);
  void Kill(Entry& entry);
  void Compact();
  void Resume(RoutineWait kind);

  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  int running_ = 0;  // resume depth; entries are compacted only at depth 0
  bool needsCompact_ = false;
};

}  // namespace engine

#pragma once
// Delayed and repeating calls of a behaviour's operations by name, counted in scaled time.
#include <memory>
#include <string>
#include <string_view>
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
  size_t Count() const;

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
  };
  void Call(Entry& e);

  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextSeq_ = 1;
};

}  // namespace engine

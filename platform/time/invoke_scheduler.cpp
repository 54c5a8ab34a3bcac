#include "platform/time/invoke_scheduler.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/time/clock.h"

namespace engine {

InvokeScheduler::Entry& InvokeScheduler::Add(Behaviour& target, std::string_view operation, double due,
                                             float interval) {
  const uint64_t seq = nextSeq_++;
  Entry& e = entries_.emplace(seq, Entry{seq, &target, std::string(operation), due, interval}).first->second;
  std::vector<Entry*>& own = byTarget_[target.Id()];
  e.targetSlot = own.size();
  own.push_back(&e);
  queue_.push({e.due, seq});
  ++pending_;
  return e;
}

void InvokeScheduler::Invoke(Behaviour& target, std::string_view operation, float delay) {
  Add(target, operation, clock_.Time() + std::max(0.0f, delay), 0);
}

void InvokeScheduler::InvokeRepeating(Behaviour& target, std::string_view operation, float firstDelay,
                                      float interval) {
  if (interval <= 0) {
    Log::Error("InvokeRepeating of " + std::string(operation) + " needs an interval above 0");
    return;
  }
  if (firstDelay > 0) {
    Add(target, operation, clock_.Time() + firstDelay, interval);
    return;
  }
  // Called at once, then due one interval from now.
  Entry& e = Add(target, operation, clock_.Time() + interval, interval);
  ++running_;
  Call(e);
  --running_;
  Sweep();
}

void InvokeScheduler::Call(Entry& e) {
  Behaviour* target = e.target.Get();
  if (!target || target->IsDestroyed()) {
    Kill(e);
    return;
  }
  if (!target->GetType().FindOperation(e.operation)) {
    Log::Error("Trying to Invoke method: " + target->GetType().name + "." + e.operation + " couldn't be called.");
    Kill(e);
    return;
  }
  target->CallOperation(e.operation);
}

void InvokeScheduler::Kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  --pending_;
  auto own = byTarget_.find(e.target.Id());
  std::vector<Entry*>& list = own->second;
  list[e.targetSlot] = list.back();
  list[e.targetSlot]->targetSlot = e.targetSlot;
  list.pop_back();
  if (list.empty()) byTarget_.erase(own);
  // A call may cancel itself while it runs: its entry is freed once the run is over.
  finished_.push_back(e.seq);
}

void InvokeScheduler::Sweep() {
  if (running_ > 0) return;
  for (uint64_t seq : finished_) entries_.erase(seq);
  finished_.clear();
  // Cancelled calls leave stale places in the queue; once they outnumber the pending calls the
  // queue is built again from the pending ones, so it never grows past twice the work.
  if (queue_.size() <= 2 * entries_.size() + 16) return;
  std::vector<Key> keys;
  keys.reserve(entries_.size());
  for (const auto& [seq, e] : entries_) keys.push_back({e.due, seq});
  queue_ = decltype(queue_)(std::greater<Key>(), std::move(keys));
}

void InvokeScheduler::Cancel(const Behaviour& target) {
  auto own = byTarget_.find(target.Id());
  if (own == byTarget_.end()) return;
  std::vector<Entry*> list = own->second;
  for (Entry* e : list) Kill(*e);
  Sweep();
}

void InvokeScheduler::Cancel(const Behaviour& target, std::string_view operation) {
  auto own = byTarget_.find(target.Id());
  if (own == byTarget_.end()) return;
  std::vector<Entry*> list = own->second;
  for (Entry* e : list)
    if (e->operation == operation) Kill(*e);
  Sweep();
}

bool InvokeScheduler::IsPending(const Behaviour& target, std::string_view operation) const {
  auto own = byTarget_.find(target.Id());
  if (own == byTarget_.end()) return false;
  return std::any_of(own->second.begin(), own->second.end(), [&](const Entry* e) { return e->operation == operation; });
}

bool InvokeScheduler::IsPending(const Behaviour& target) const { return byTarget_.count(target.Id()) > 0; }

void InvokeScheduler::RunDue() {
  const double now = clock_.Time() + 1e-9;
  ++running_;
  // The earliest due call next, the one asked for first among equals; calls may add or cancel others.
  while (!queue_.empty() && queue_.top().due <= now) {
    const Key key = queue_.top();
    queue_.pop();
    auto found = entries_.find(key.seq);
    if (found == entries_.end()) continue;
    Entry& e = found->second;
    if (e.dead || e.due != key.due) continue;  // a stale place
    if (e.interval > 0) {
      e.due += e.interval;
      queue_.push({e.due, e.seq});
    } else {
      Kill(e);
    }
    Call(e);
  }
  --running_;
  Sweep();
}

}  // namespace engine

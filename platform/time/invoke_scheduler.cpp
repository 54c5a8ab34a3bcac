#include "platform/time/invoke_scheduler.h"

#include <algorithm>
#include <functional>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/time/clock.h"

namespace engine {

uint32_t InvokeScheduler::Add(Behaviour& target, std::string_view operation, double due, float interval) {
  uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    pendingSeq_.push_back(0);
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Entry& e = slots_[slot];
  e.seq = nextSeq_++;
  e.target = &target;
  e.operation.assign(operation);
  e.due = due;
  e.interval = interval;
  pendingSeq_[slot] = e.seq;
  SlotList& own = byTarget_.Take(target.Id());
  e.targetPlace = static_cast<uint32_t>(own.size());
  own.push_back(slot);
  Push({e.due, e.seq, slot});
  ++pending_;
  return slot;
}

void InvokeScheduler::Push(const Key& key) {
  queue_.push_back(key);
  std::push_heap(queue_.begin(), queue_.end(), std::greater<Key>());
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
  const uint32_t slot = Add(target, operation, clock_.Time() + interval, interval);
  ++running_;
  Call(slot);
  --running_;
  Sweep();
}

void InvokeScheduler::Call(uint32_t slot) {
  // The entry stays put while the call runs (the pool is a deque, and a slot is freed only once
  // the run is over), so its operation name can be handed on as it is.
  Entry& e = slots_[slot];
  Behaviour* target = e.target.Get();
  if (!target || target->IsDestroyed()) {
    Kill(slot);
    return;
  }
  if (!target->GetType().FindOperation(e.operation)) {
    Log::Error("Trying to Invoke method: " + target->GetType().name + "." + e.operation + " couldn't be called.");
    Kill(slot);
    return;
  }
  target->CallOperation(e.operation);
}

void InvokeScheduler::Kill(uint32_t slot) {
  if (pendingSeq_[slot] == 0) return;
  Entry& e = slots_[slot];
  pendingSeq_[slot] = 0;
  --pending_;
  // Its target's list, unless a newer object took the target's slot in the index (one freed
  // without its calls cancelled): then the list is that object's and this call is in none.
  SlotList* list = byTarget_.Find(e.target.Id());
  if (list && e.targetPlace < list->size() && (*list)[e.targetPlace] == slot) {
    (*list)[e.targetPlace] = list->back();
    slots_[(*list)[e.targetPlace]].targetPlace = e.targetPlace;
    list->pop_back();
    if (list->empty()) byTarget_.Erase(e.target.Id());
  }
  // A call may cancel itself while it runs: its slot is freed once the run is over.
  finished_.push_back(slot);
}

void InvokeScheduler::Sweep() {
  if (running_ > 0) return;
  for (uint32_t slot : finished_) {
    slots_[slot].seq = 0;
    slots_[slot].target = nullptr;
    freeSlots_.push_back(slot);
  }
  finished_.clear();
  // Cancelled calls leave stale places in the queue; once they outnumber the pending calls they
  // are swept out of its storage in place and the heap is built again, so the queue never grows
  // past twice the work and sweeping it allocates nothing.
  if (queue_.size() <= 2 * pending_ + 16) return;
  std::erase_if(queue_, [&](const Key& key) { return !Current(key); });
  std::make_heap(queue_.begin(), queue_.end(), std::greater<Key>());
}

void InvokeScheduler::Cancel(const Behaviour& target) {
  // Each kill takes the call out of the target's list, the last one first.
  while (const SlotList* list = byTarget_.Find(target.Id())) Kill(list->back());
  Sweep();
}

void InvokeScheduler::Cancel(const Behaviour& target, std::string_view operation) {
  if (SlotList* list = byTarget_.Find(target.Id())) {
    // From the back: a kill moves the last call into the place it frees, one already looked at.
    for (size_t i = list->size(); i-- > 0;) {
      const uint32_t slot = (*list)[i];
      if (slots_[slot].operation == operation) Kill(slot);
    }
  }
  Sweep();
}

bool InvokeScheduler::IsPending(const Behaviour& target, std::string_view operation) const {
  const SlotList* list = byTarget_.Find(target.Id());
  return list && std::any_of(list->begin(), list->end(),
                             [&](uint32_t slot) { return slots_[slot].operation == operation; });
}

bool InvokeScheduler::IsPending(const Behaviour& target) const { return byTarget_.Contains(target.Id()); }

void InvokeScheduler::RunDue() {
  const double now = clock_.Time() + 1e-9;
  ++running_;
  // The earliest due call next, the one asked for first among equals; calls may add or cancel others.
  while (!queue_.empty() && queue_.front().due <= now) {
    std::pop_heap(queue_.begin(), queue_.end(), std::greater<Key>());
    const Key key = queue_.back();
    queue_.pop_back();
    if (!Current(key)) continue;  // a stale place
    Entry& e = slots_[key.slot];
    if (e.interval > 0) {
      e.due += e.interval;
      Push({e.due, e.seq, key.slot});
    } else {
      Kill(key.slot);
    }
    Call(key.slot);
  }
  --running_;
  Sweep();
}

}  // namespace engine

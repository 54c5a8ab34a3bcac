#include "platform/time/invoke_scheduler.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/time/clock.h"

namespace engine {

void InvokeScheduler::Invoke(Behaviour& target, std::string_view operation, float delay) {
  entries_.push_back(std::make_unique<Entry>(
      Entry{nextSeq_++, &target, std::string(operation), clock_.Time() + std::max(0.0f, delay), 0}));
}

void InvokeScheduler::InvokeRepeating(Behaviour& target, std::string_view operation, float firstDelay,
                                      float interval) {
  if (interval <= 0) {
    Log::Error("InvokeRepeating of " + std::string(operation) + " needs an interval above 0");
    return;
  }
  auto entry = std::make_unique<Entry>(
      Entry{nextSeq_++, &target, std::string(operation), clock_.Time() + std::max(0.0f, firstDelay), interval});
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  if (firstDelay <= 0) {
    e.due += interval;
    Call(e);
  }
}

void InvokeScheduler::Call(Entry& e) {
  Behaviour* target = e.target.Get();
  if (!target || target->IsDestroyed()) {
    e.dead = true;
    return;
  }
  if (!target->GetType().FindOperation(e.operation)) {
    Log::Error("Trying to Invoke method: " + target->GetType().name + "." + e.operation + " couldn't be called.");
    e.dead = true;
    return;
  }
  target->CallOperation(e.operation);
}

void InvokeScheduler::Cancel(const Behaviour& target) {
  for (auto& e : entries_)
    if (e->target.Id() == target.Id()) e->dead = true;
}

void InvokeScheduler::Cancel(const Behaviour& target, std::string_view operation) {
  for (auto& e : entries_)
    if (e->target.Id() == target.Id() && e->operation == operation) e->dead = true;
}

bool InvokeScheduler::IsPending(const Behaviour& target, std::string_view operation) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
    return !e->dead && e->target.Id() == target.Id() && e->operation == operation;
  });
}

bool InvokeScheduler::IsPending(const Behaviour& target) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return !e->dead && e->target.Id() == target.Id(); });
}

size_t InvokeScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

void InvokeScheduler::RunDue() {
  const double now = clock_.Time() + 1e-9;
  for (;;) {
    // The earliest due call next, the one asked for first among equals; calls may add or cancel others.
    Entry* next = nullptr;
    for (auto& e : entries_) {
      if (e->dead || e->due > now) continue;
      if (!next || e->due < next->due || (e->due == next->due && e->seq < next->seq)) next = e.get();
    }
    if (!next) break;
    if (next->interval > 0) {
      next->due += next->interval;
    } else {
      next->dead = true;
    }
    Call(*next);
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                 entries_.end());
}

}  // namespace engine

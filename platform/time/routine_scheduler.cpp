#include "platform/time/routine_scheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/clock.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) Kill(*e);
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
  if (!routine) return {};
  if (!host.gameObject().ActiveInHierarchy()) {
    Log::Error("Routine couldn't be started because the game object '" + host.gameObject().Name() +
               "' is inactive!");
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->host = &host;
  entry->object = host.gameObject().Id();
  entry->stack.push_back(routine.Release());
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  RoutineHandle handle{e.id};
  Advance(e);
  return handle;
}

void RoutineScheduler::Advance(Entry& e) {
  ++running_;
  while (!e.dead && !e.stack.empty()) {
    Routine::Handle h = e.stack.back();
    h.resume();
    if (e.dead) break;
    auto& promise = h.promise();
    if (promise.error) {
      try {
        std::rethrow_exception(promise.error);
      } catch (const std::exception& ex) {
        Log::Error(std::string("Routine stopped by an error: ") + ex.what());
      } catch (...) {
        Log::Error("Routine stopped by an error");
      }
      Kill(e);
      break;
    }
    if (h.done()) {
      h.destroy();
      e.stack.pop_back();
      continue;  // the awaiting routine goes on at once
    }
    if (promise.child) {
      e.stack.push_back(promise.child);
      promise.child = {};
      continue;  // an awaited routine starts at once
    }
    e.wait = promise.wait;
    if (e.wait == RoutineWait::ScaledSeconds) e.until = clock_.Time() + promise.seconds;
    if (e.wait == RoutineWait::RealSeconds) e.until = clock_.UnscaledTime() + promise.seconds;
    break;
  }
  if (e.stack.empty() && !e.dead) {
    e.dead = true;
    needsCompact_ = true;
  }
  --running_;
}

void RoutineScheduler::Kill(Entry& e) {
  e.dead = true;
  needsCompact_ = true;
  // A routine may stop itself (or its host) while it runs: its frame is destroyed when it has
  // suspended, by Compact, never from inside its own body.
  if (running_ > 0) return;
  for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
  e.stack.clear();
}

void RoutineScheduler::Compact() {
  if (running_ > 0 || !needsCompact_) return;
  needsCompact_ = false;
  for (auto& e : entries_) {
    if (!e->dead) continue;
    for (auto it = e->stack.rbegin(); it != e->stack.rend(); ++it) it->destroy();
    e->stack.clear();
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                 entries_.end());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e->id == handle.id && !e->dead) Kill(*e);
  Compact();
}

void RoutineScheduler::StopAll(const Behaviour& host) {
  for (auto& e : entries_)
    if (!e->dead && e->host.Id() == host.Id()) Kill(*e);
  Compact();
}

void RoutineScheduler::StopAllOn(const GameObject& object) {
  for (auto& e : entries_)
    if (!e->dead && e->object == object.Id()) Kill(*e);
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& e : entries_)
    if (e->id == handle.id) return !e->dead;
  return false;
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

void RoutineScheduler::Resume(RoutineWait kind) {
  // Routines started during this pass have run their first slice already; they wait for the next.
  const size_t count = entries_.size();
  const double now = clock_.Time();
  const double realNow = clock_.UnscaledTime();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.dead) continue;
    if (!Object::Resolve(e.host.Id())) {  // host destroyed
      Kill(e);
      continue;
    }
    bool due = false;
    switch (e.wait) {
      case RoutineWait::Frame: due = kind == RoutineWait::Frame; break;
      case RoutineWait::FixedStep: due = kind == RoutineWait::FixedStep; break;
      case RoutineWait::ScaledSeconds: due = kind == RoutineWait::Frame && now + 1e-9 >= e.until; break;
      case RoutineWait::RealSeconds: due = kind == RoutineWait::Frame && realNow + 1e-9 >= e.until; break;
      case RoutineWait::None: due = kind == RoutineWait::Frame; break;
    }
    if (due) Advance(e);
  }
  Compact();
}

void RoutineScheduler::ResumeFrame() { Resume(RoutineWait::Frame); }
void RoutineScheduler::ResumeFixedStep() { Resume(RoutineWait::FixedStep); }

}  // namespace engine

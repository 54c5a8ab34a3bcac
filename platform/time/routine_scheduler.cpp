#include "platform/time/routine_scheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/clock.h"

namespace engine {
namespace {

template <class EntryT>
void Join(std::unordered_map<ObjectId, std::vector<EntryT*>>& index, ObjectId key, EntryT& e, size_t& slot) {
  std::vector<EntryT*>& list = index[key];
  slot = list.size();
  list.push_back(&e);
}

template <class EntryT, class SlotOf>
void Leave(std::unordered_map<ObjectId, std::vector<EntryT*>>& index, ObjectId key, size_t slot, SlotOf slotOf) {
  auto found = index.find(key);
  std::vector<EntryT*>& list = found->second;
  list[slot] = list.back();
  slotOf(*list[slot]) = slot;
  list.pop_back();
  if (list.empty()) index.erase(found);
}

void DestroyFrames(std::vector<Routine::Handle>& stack) {
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
  stack.clear();
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  std::vector<uint64_t> ids;
  for (const auto& [id, e] : running_) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  for (uint64_t id : ids) Kill(*running_.at(id));
  Compact();
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
  if (!routine) return {};
  if (!host.gameObject().ActiveInHierarchy()) {
    Log::Error("Routine couldn't be started because the game object '" + host.gameObject().Name() +
               "' is inactive!");
    return {};
  }
  auto entry = std::make_unique<Entry>();
  Entry& e = *entry;
  e.id = nextId_++;
  e.host = &host;
  e.object = host.gameObject().Id();
  e.stack.push_back(routine.Release());
  running_.emplace(e.id, std::move(entry));
  Join(byHost_, e.host.Id(), e, e.hostSlot);
  Join(byObject_, e.object, e, e.objectSlot);
  RoutineHandle handle{e.id};
  Advance(e);
  return handle;
}

void RoutineScheduler::Advance(Entry& e) {
  ++depth_;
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
  if (!e.dead) {
    if (e.stack.empty()) {
      Kill(e);  // ran to its end
    } else {
      File(e);
    }
  }
  --depth_;
}

void RoutineScheduler::File(Entry& e) {
  switch (e.wait) {
    case RoutineWait::None:
    case RoutineWait::Frame: nextFrame_.push_back(e.id); break;
    case RoutineWait::FixedStep: nextFixedStep_.push_back(e.id); break;
    case RoutineWait::ScaledSeconds: scaledWakes_.push({e.until, e.id}); break;
    case RoutineWait::RealSeconds: realWakes_.push({e.until, e.id}); break;
  }
}

void RoutineScheduler::Kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  Leave(byHost_, e.host.Id(), e.hostSlot, [](Entry& x) -> size_t& { return x.hostSlot; });
  Leave(byObject_, e.object, e.objectSlot, [](Entry& x) -> size_t& { return x.objectSlot; });
  auto found = running_.find(e.id);
  finished_.push_back(std::move(found->second));
  running_.erase(found);
  // A routine may stop itself (or its host) while it runs: its frame is destroyed when it has
  // suspended, by Compact, never from inside its own body.
  if (depth_ == 0) DestroyFrames(e.stack);
}

void RoutineScheduler::Compact() {
  if (depth_ > 0) return;
  for (auto& e : finished_) DestroyFrames(e->stack);
  finished_.clear();
  // Stopped routines leave stale places behind; past twice the work they are swept out.
  const size_t limit = 2 * running_.size() + 16;
  if (nextFixedStep_.size() > limit)
    std::erase_if(nextFixedStep_, [&](uint64_t id) { return !running_.count(id); });
  for (WakeQueue* queue : {&scaledWakes_, &realWakes_}) {
    if (queue->size() <= limit) continue;
    std::vector<Wake> kept;
    for (; !queue->empty(); queue->pop())
      if (Waiting(queue->top().id)) kept.push_back(queue->top());
    *queue = WakeQueue(std::greater<Wake>(), std::move(kept));
  }
}

RoutineScheduler::Entry* RoutineScheduler::Waiting(uint64_t id) {
  auto found = running_.find(id);
  return found == running_.end() ? nullptr : found->second.get();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* e = Waiting(handle.id)) Kill(*e);
  Compact();
}

void RoutineScheduler::KillAll(Index& index, ObjectId key) {
  auto found = index.find(key);
  if (found != index.end()) {
    std::vector<Entry*> list = found->second;
    std::sort(list.begin(), list.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
    for (Entry* e : list) Kill(*e);
  }
  Compact();
}

void RoutineScheduler::StopAll(const Behaviour& host) { KillAll(byHost_, host.Id()); }
void RoutineScheduler::StopAllOn(const GameObject& object) { KillAll(byObject_, object.Id()); }

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return running_.count(handle.id) > 0; }

void RoutineScheduler::TakeWoken(WakeQueue& queue, RoutineWait wait, double now, std::vector<uint64_t>& out) {
  for (; !queue.empty() && queue.top().until <= now; queue.pop()) {
    const Wake w = queue.top();
    if (Entry* e = Waiting(w.id); e && e->wait == wait && e->until == w.until) out.push_back(w.id);
  }
}

void RoutineScheduler::Resume(RoutineWait kind) {
  // 1. What wakes in this pass. Routines started during it have run their first slice already;
  //    they wait for the next.
  std::vector<uint64_t> due;
  due.swap(due_);
  if (kind == RoutineWait::Frame) {
    due.swap(nextFrame_);
    TakeWoken(scaledWakes_, RoutineWait::ScaledSeconds, clock_.Time() + 1e-9, due);
    TakeWoken(realWakes_, RoutineWait::RealSeconds, clock_.UnscaledTime() + 1e-9, due);
  } else {
    due.swap(nextFixedStep_);
  }
  // 2. In the order they were started.
  if (!std::is_sorted(due.begin(), due.end())) std::sort(due.begin(), due.end());
  // 3. Each goes on unless it was stopped meanwhile or its host has gone.
  for (uint64_t id : due) {
    Entry* e = Waiting(id);
    if (!e) continue;
    if (!Object::Resolve(e->host.Id())) {
      Kill(*e);
      continue;
    }
    Advance(*e);
  }
  due.clear();
  if (due_.empty()) due_.swap(due);  // keep the buffer for the next pass
  Compact();
}

void RoutineScheduler::ResumeFrame() { Resume(RoutineWait::Frame); }
void RoutineScheduler::ResumeFixedStep() { Resume(RoutineWait::FixedStep); }

}  // namespace engine

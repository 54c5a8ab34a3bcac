#include "platform/time/routine_scheduler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/clock.h"

namespace engine {
namespace {

// The vector under a priority queue (its protected member, reached through a derived type).
template <class Queue>
typename Queue::container_type& Storage(Queue& queue) {
  struct Open : Queue {
    static typename Queue::container_type Queue::*Member() { return &Open::c; }
  };
  return queue.*Open::Member();
}

}  // namespace

void RoutineScheduler::Stack::DestroyFrames() {
  while (size_ > 0) {
    back().destroy();
    pop_back();
  }
}

RoutineScheduler::~RoutineScheduler() {
  std::vector<Waiter> all;
  for (uint32_t slot = 0; slot < slots_.size(); ++slot)
    if (runningIds_[slot]) all.push_back({runningIds_[slot], slot});
  std::sort(all.begin(), all.end(), [](const Waiter& a, const Waiter& b) { return a.id < b.id; });
  for (const Waiter& w : all) Kill(w.slot);
  Compact();
}

RoutineScheduler::Entry* RoutineScheduler::Running(uint64_t id, uint32_t slot) {
  if (id == 0 || slot >= runningIds_.size() || runningIds_[slot] != id) return nullptr;
  return &slots_[slot];
}

const RoutineScheduler::Entry* RoutineScheduler::Running(uint64_t id, uint32_t slot) const {
  return const_cast<RoutineScheduler*>(this)->Running(id, slot);
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
  if (!routine) return {};
  if (!host.gameObject().ActiveInHierarchy()) {
    Log::Error("Routine couldn't be started because the game object '" + host.gameObject().Name() +
               "' is inactive!");
    return {};
  }
  uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();  // may move the entries: none is held across a Start
    runningIds_.push_back(0);
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Entry& e = slots_[slot];
  e.id = nextId_++;
  runningIds_[slot] = e.id;
  e.wait = RoutineWait::None;
  e.host = &host;
  e.stack.push_back(routine.Release());
  ++running_;
  SlotList& ofHost = byHost_.Take(e.host.Id());
  e.hostPlace = static_cast<uint32_t>(ofHost.size());
  ofHost.push_back(slot);
  RoutineHandle handle{e.id, slot};
  Advance(slot);
  return handle;
}

void RoutineScheduler::Advance(uint32_t slot) {
  // A routine may start others while it runs, and the pool may grow then: its entry is looked up
  // again after each resume. Its slot is not freed before depth 0.
  ++depth_;
  for (;;) {
    Entry* e = &slots_[slot];
    if (!runningIds_[slot] || e->stack.empty()) break;
    Routine::Handle h = e->stack.back();
    h.resume();
    e = &slots_[slot];
    if (!runningIds_[slot]) break;
    auto& promise = h.promise();
    if (promise.error) {
      try {
        std::rethrow_exception(promise.error);
      } catch (const std::exception& ex) {
        Log::Error(std::string("Routine stopped by an error: ") + ex.what());
      } catch (...) {
        Log::Error("Routine stopped by an error");
      }
      Kill(slot);
      break;
    }
    if (h.done()) {
      h.destroy();
      e->stack.pop_back();
      continue;  // the awaiting routine goes on at once
    }
    if (promise.child) {
      e->stack.push_back(promise.child);
      promise.child = {};
      continue;  // an awaited routine starts at once
    }
    e->wait = promise.wait;
    if (e->wait == RoutineWait::ScaledSeconds) e->until = clock_.Time() + promise.seconds;
    if (e->wait == RoutineWait::RealSeconds) e->until = clock_.UnscaledTime() + promise.seconds;
    break;
  }
  Entry& e = slots_[slot];
  if (runningIds_[slot]) {
    if (e.stack.empty()) {
      Kill(slot);  // ran to its end
    } else {
      File(e, slot);
    }
  }
  --depth_;
}

void RoutineScheduler::File(Entry& e, uint32_t slot) {
  switch (e.wait) {
    case RoutineWait::None:
    case RoutineWait::Frame: nextFrame_.push_back({e.id, slot}); break;
    case RoutineWait::FixedStep: nextFixedStep_.push_back({e.id, slot}); break;
    // A wait that has already run out (0 seconds, say) wakes at the next frame whatever its
    // length: it skips the queue.
    case RoutineWait::ScaledSeconds:
      if (e.until <= clock_.Time()) {
        nextFrame_.push_back({e.id, slot});
      } else {
        scaledWakes_.push({e.until, e.id, slot});
      }
      break;
    case RoutineWait::RealSeconds:
      if (e.until <= clock_.UnscaledTime()) {
        nextFrame_.push_back({e.id, slot});
      } else {
        realWakes_.push({e.until, e.id, slot});
      }
      break;
  }
}

void RoutineScheduler::Kill(uint32_t slot) {
  if (!runningIds_[slot]) return;
  Entry& e = slots_[slot];
  runningIds_[slot] = 0;
  --running_;
  // Out of its host's list, unless a newer object took the host's slot in the index (one freed
  // without its routines stopped): then the list is that object's and this routine is in none.
  SlotList* list = byHost_.Find(e.host.Id());
  if (list && e.hostPlace < list->size() && (*list)[e.hostPlace] == slot) {
    (*list)[e.hostPlace] = list->back();
    slots_[(*list)[e.hostPlace]].hostPlace = e.hostPlace;
    list->pop_back();
    if (list->empty()) byHost_.Erase(e.host.Id());
  }
  // A routine may stop itself (or its host) while it runs: its frame is destroyed when it has
  // suspended, by Compact, never from inside its own body.
  if (depth_ == 0) {
    Free(slot);
  } else {
    finished_.push_back(slot);
  }
}

void RoutineScheduler::Free(uint32_t slot) {
  // The frames go last: what their locals do as they end may start routines (and grow the pool).
  Entry& e = slots_[slot];
  Stack stack = std::exchange(e.stack, Stack{});
  e.id = 0;
  e.host = nullptr;
  freeSlots_.push_back(slot);
  stack.DestroyFrames();
}

void RoutineScheduler::Compact() {
  if (depth_ > 0) return;
  for (uint32_t slot : finished_) Free(slot);
  finished_.clear();
  // Stopped routines leave stale places behind; past twice the work they are swept out.
  const size_t limit = 2 * running_ + 16;
  if (nextFixedStep_.size() > limit)
    std::erase_if(nextFixedStep_, [&](const Waiter& w) { return !Running(w.id, w.slot); });
  for (WakeQueue* queue : {&scaledWakes_, &realWakes_}) {
    if (queue->size() <= limit) continue;
    // Straight over the queue's storage: the stale places go and the heap is built again, in a
    // time that grows with the queue's length (popping them one by one would add its logarithm).
    std::vector<Wake>& wakes = Storage(*queue);
    std::erase_if(wakes, [&](const Wake& w) { return !Running(w.id, w.slot); });
    std::make_heap(wakes.begin(), wakes.end(), std::greater<Wake>());
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Running(handle.id, handle.slot)) Kill(handle.slot);
  Compact();
}

template <class EachHost>
void RoutineScheduler::KillAll(EachHost eachHost) {
  // The buffer is taken while in use: a frame that goes may stop routines of another host.
  std::vector<Waiter> list;
  list.swap(stopping_);
  eachHost([&](ObjectId host) {
    if (const SlotList* found = byHost_.Find(host))
      for (uint32_t slot : *found) list.push_back({slots_[slot].id, slot});
  });
  std::sort(list.begin(), list.end(), [](const Waiter& a, const Waiter& b) { return a.id < b.id; });
  // Stopping one may stop others (a routine's frame going may end its host's others).
  for (const Waiter& w : list)
    if (Running(w.id, w.slot)) Kill(w.slot);
  list.clear();
  if (stopping_.empty()) stopping_.swap(list);
  Compact();
}

void RoutineScheduler::StopAll(const Behaviour& host) {
  KillAll([&](auto add) { add(host.Id()); });
}

void RoutineScheduler::StopAllOn(const GameObject& object) {
  // Routines run only on behaviours, each on its own object: those of the object's behaviours.
  KillAll([&](auto add) {
    for (const auto& c : object.Components()) add(c->Id());
  });
}

void RoutineScheduler::TakeWoken(WakeQueue& queue, RoutineWait wait, double now, std::vector<Waiter>& out) {
  for (; !queue.empty() && queue.top().until <= now; queue.pop()) {
    const Wake w = queue.top();
    if (const Entry* e = Running(w.id, w.slot); e && e->wait == wait && e->until == w.until)
      out.push_back({w.id, w.slot});
  }
}

void RoutineScheduler::Resume(RoutineWait kind) {
  // 1. What wakes in this pass. Routines started during it have run their first slice already;
  //    they wait for the next.
  std::vector<Waiter> due;
  due.swap(due_);
  if (kind == RoutineWait::Frame) {
    due.swap(nextFrame_);
    TakeWoken(scaledWakes_, RoutineWait::ScaledSeconds, clock_.Time() + 1e-9, due);
    TakeWoken(realWakes_, RoutineWait::RealSeconds, clock_.UnscaledTime() + 1e-9, due);
  } else {
    due.swap(nextFixedStep_);
  }
  // 2. In the order they were started.
  auto byStart = [](const Waiter& a, const Waiter& b) { return a.id < b.id; };
  if (!std::is_sorted(due.begin(), due.end(), byStart)) std::sort(due.begin(), due.end(), byStart);
  // 3. Each goes on unless it was stopped meanwhile or its host has gone.
  for (const Waiter& w : due) {
    Entry* e = Running(w.id, w.slot);
    if (!e) continue;
    if (!Object::Resolve(e->host.Id())) {
      Kill(w.slot);
      continue;
    }
    Advance(w.slot);
  }
  due.clear();
  if (due_.empty()) due_.swap(due);  // keep the buffer for the next pass
  Compact();
}

void RoutineScheduler::ResumeFrame() { Resume(RoutineWait::Frame); }
void RoutineScheduler::ResumeFixedStep() { Resume(RoutineWait::FixedStep); }

}  // namespace engine

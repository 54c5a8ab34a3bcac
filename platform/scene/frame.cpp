// The frame loop. The order of the phases is written down in world.h; this file is that list.
#include "platform/scene/world.h"

#include "platform/scene/draw_poses.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

namespace engine {

void World::Step(float unscaledSeconds) {
  FrameProfiler profiler(profile_);
  MakeCurrent();
  clock_.BeginFrame(unscaledSeconds);

  ForEachSystem([&](System& s) { s.OnInput(*this); });
  profiler.End(FramePhase::Input);

  RunFirstStarts();
  ForEachSystem([&](System& s) { s.OnStarted(*this); });
  profiler.End(FramePhase::Starts);

  while (clock_.BeginFixedStep()) {
    RunFirstStarts();
    ForEachLive(kFixedUpdateHook, [](Behaviour& b) { b.FixedUpdate(); });
    DrawPoses* drawPoses = FindRegistry<DrawPoses>();
    if (drawPoses) drawPoses->BeforeStep();
    ForEachSystem([&](System& s) { s.OnPhysicsStep(*this, clock_.FixedDeltaTime()); });
    if (drawPoses) drawPoses->AfterStep();
    routines_.ResumeFixedStep();
    clock_.EndFixedStep();
  }
  profiler.End(FramePhase::Physics);

  RunFirstStarts();
  ForEachLive(kUpdateHook, [](Behaviour& b) { b.Update(); });
  profiler.End(FramePhase::Update);

  routines_.ResumeFrame();
  invokes_.RunDue();
  profiler.End(FramePhase::RoutinesCalls);

  if (profiler.Active()) {
    // The same order as ForEachSystem, each system measured on its own.
    for (size_t slot = 0; slot < systems_.size(); ++slot) {
      if (!systems_[slot]) continue;
      systems_[slot]->OnFrameStep(*this, clock_.DeltaTime());
      profiler.EndSystem(slot);
    }
  } else {
    ForEachSystem([&](System& s) { s.OnFrameStep(*this, clock_.DeltaTime()); });
  }

  ForEachLive(kLateUpdateHook, [](Behaviour& b) { b.LateUpdate(); });
  profiler.End(FramePhase::LateUpdate);

  ForEachSystem([&](System& s) { s.OnEndFrame(*this); });
  profiler.End(FramePhase::EndFrame);

  ProcessDestroyQueue(false);
  OrderLive();
  profiler.End(FramePhase::Destroy);

  scenes_.AdvanceAsync();
  scenes_.SwitchIfPending();
  profiler.End(FramePhase::Scenes);
}

void World::Advance(float total, float seconds) {
  for (float elapsed = 0; elapsed + 1e-6f < total; elapsed += seconds) Step(seconds);
}

void World::RunFirstStarts() {
  while (!starting_.empty()) {
    std::vector<Ref<Behaviour>> batch = std::move(starting_);
    starting_.clear();
    for (auto& ref : batch) {
      Behaviour* b = ref.Get();
      if (!b) continue;
      b->startQueued_ = false;
      // One disabled again before its start waits until it is live once more.
      if (b->started_ || b->destroyed_ || !b->live_) continue;
      b->started_ = true;
      b->Start();
    }
  }
}

void World::ForEachLive(unsigned hook, void (*call)(Behaviour&)) {
  OrderLive();
  ++iterating_;
  // Behaviours that become live during the pass are appended and not yet started: they wait.
  // One without the pass's hook is passed over without being read.
  for (size_t i = 0; i < live_.size(); ++i) {
    if (!(live_[i].hooks & hook)) continue;
    Behaviour* b = live_[i].behaviour;
    if (b && b->started_) call(*b);
  }
  --iterating_;
}

void World::AddLive(Behaviour& b) {
  const TypeInfo& type = b.GetType();
  b.updateOrder_ = type.updateOrder;
  // Appending keeps the order unless one of a lower order comes after a higher one.
  if (b.updateOrder_ < liveLastOrder_) liveUnordered_ = true;
  liveLastOrder_ = b.updateOrder_;
  b.updateSlot_ = static_cast<int>(live_.size());
  // The hooks its type overrides, unless it is of a class derived from its type's own.
  const bool ownType = type.cppType && typeid(b) == *type.cppType;
  const unsigned hooks = ownType ? type.updateHooks : kEveryHook;
  if (hooks & kVisibilityHook) ++visibilityListeners_;
  live_.push_back({&b, hooks});
}

void World::RemoveLive(Behaviour& b) {
  if (b.updateSlot_ < 0) return;
  if (live_[b.updateSlot_].hooks & kVisibilityHook) --visibilityListeners_;
  live_[b.updateSlot_] = {nullptr, 0};
  b.updateSlot_ = -1;
  liveHasHoles_ = true;
}

void World::OrderLive() {
  if ((!liveHasHoles_ && !liveUnordered_) || iterating_ > 0) return;
  // The holes close up in order; only behaviours that move learn their new place (those before
  // the first hole are not touched).
  size_t kept = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    Behaviour* b = live_[i].behaviour;
    if (!b) continue;
    if (kept != i) {
      live_[kept] = live_[i];
      b->updateSlot_ = static_cast<int>(kept);
    }
    ++kept;
  }
  live_.resize(kept);
  if (liveUnordered_) {
    std::stable_sort(live_.begin(), live_.end(), [](const Live& a, const Live& b) {
      return a.behaviour->updateOrder_ < b.behaviour->updateOrder_;
    });
    for (size_t i = 0; i < live_.size(); ++i) live_[i].behaviour->updateSlot_ = static_cast<int>(i);
  }
  liveLastOrder_ = live_.empty() ? std::numeric_limits<int>::min() : live_.back().behaviour->updateOrder_;
  liveHasHoles_ = false;
  liveUnordered_ = false;
}

}  // namespace engine

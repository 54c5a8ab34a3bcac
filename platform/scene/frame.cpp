// The frame loop. The order of the phases is written down in world.h; this file is that list.
#include "platform/scene/world.h"

namespace engine {

// Systems are walked by index: a hook may add a system (an animation event playing the first
// sound adds the audio system), which a range loop over the vector would not survive.
void World::Step(float unscaledSeconds) {
  MakeCurrent();
  clock_.BeginFrame(unscaledSeconds);

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnInput(*this);

  RunFirstStarts();

  while (clock_.BeginFixedStep()) {
    RunFirstStarts();
    ForEachLive([](Behaviour& b) { b.FixedUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnPhysicsStep(*this, clock_.FixedDeltaTime());
    routines_.ResumeFixedStep();
    clock_.EndFixedStep();
  }

  RunFirstStarts();
  ForEachLive([](Behaviour& b) { b.Update(); });

  routines_.ResumeFrame();
  invokes_.RunDue();

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnFrameStep(*this, clock_.DeltaTime());

  ForEachLive([](Behaviour& b) { b.LateUpdate(); });

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnEndFrame(*this);

  ProcessDestroyQueue(false);
  CompactLive();

  scenes_.AdvanceAsync();
  scenes_.SwitchIfPending();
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

void World::ForEachLive(void (*call)(Behaviour&)) {
  ++iterating_;
  // Behaviours that become live during the pass are appended and not yet started: they wait.
  for (size_t i = 0; i < live_.size(); ++i) {
    Behaviour* b = live_[i];
    if (b && b->started_) call(*b);
  }
  --iterating_;
}

void World::CompactLive() {
  if (!liveHasHoles_ || iterating_ > 0) return;
  size_t out = 0;
  for (Behaviour* b : live_) {
    if (!b) continue;
    b->updateSlot_ = static_cast<int>(out);
    live_[out++] = b;
  }
  live_.resize(out);
  liveHasHoles_ = false;
}

}  // namespace engine

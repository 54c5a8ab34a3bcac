#include <gtest/gtest.h>

#include <time.h>

#include "platform/scene/register.h"
#include "platform/scene/world.h"

using namespace engine;

namespace profiletest {

// The processor time of this thread, the clock a frame profile reads.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Spends a known stretch of processor time in one phase of the frame (counted on the thread's own
// clock, so that being preempted on a busy machine neither shortens nor lengthens it).
class SlowLateUpdate : public Behaviour {
  ENGINE_TYPE(SlowLateUpdate, Behaviour)
 protected:
  void LateUpdate() override {
    const double until = ThreadSeconds() + 0.002;
    while (ThreadSeconds() < until) {
    }
  }
};
ENGINE_REGISTER(SlowLateUpdate);

}  // namespace profiletest

namespace {

TEST(FrameProfileTest, TimeLandsInThePhaseThatSpentItAndOnlyWhileAttached) {
  World world;
  world.CreateObject("Slow")->AddComponent<profiletest::SlowLateUpdate>();
  world.Step(1.0f / 60);  // first start

  FrameProfile profile;
  world.SetProfile(&profile);
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  world.SetProfile(nullptr);
  world.Step(1.0f / 60);  // not measured

  EXPECT_EQ(profile.frames, 2);
  EXPECT_GE(profile.Phase(FramePhase::LateUpdate), 0.004);
  for (size_t i = 0; i < kFramePhaseCount; ++i) {
    if (static_cast<FramePhase>(i) == FramePhase::LateUpdate) continue;
    EXPECT_LT(profile.phase[i], profile.Phase(FramePhase::LateUpdate)) << "phase " << i;
  }
  EXPECT_GE(profile.Total(), profile.Phase(FramePhase::LateUpdate));
}

}  // namespace

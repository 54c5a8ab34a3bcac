#include <gtest/gtest.h>

#include <chrono>

#include "platform/scene/register.h"
#include "platform/scene/world.h"

using namespace engine;

namespace profiletest {

// Spends a known stretch of real time in one phase of the frame.
class SlowLateUpdate : public Behaviour {
  ENGINE_TYPE(SlowLateUpdate, Behaviour)
 protected:
  void LateUpdate() override {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
    while (std::chrono::steady_clock::now() < until) {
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

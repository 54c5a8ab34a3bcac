/*
 * Keeps scaled and unscaled time and splits the scaled time into physics steps of fixed length.
 * The order is BeginFrame once, then BeginFixedStep until it returns false, with EndFixedStep
 * after each step so that DeltaTime and Time report frame values again.
 */
#include "platform/time/clock.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/world.h"

namespace engine {

void Clock::BeginFrame(float unscaledSeconds) {
  unscaledSeconds = std::max(0.0f, unscaledSeconds);
  unscaledDeltaTime_ = unscaledSeconds;
  // The cap comes before the scale: with the default cap, a 2 s hitch at scale 0.5 adds about
  // 0.167 s.
  deltaTime_ = std::min(unscaledSeconds, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledSeconds;
  accumulator_ += deltaTime_;
  fixedStepsThisFrame_ = 0;
  ++frameCount_;
}

void Clock::SetTimeScale(float scale) {
  // std::clamp would let NaN through, and time_ would then stay NaN for good.
  if (std::isnan(scale)) return;
  timeScale_ = std::clamp(scale, 0.0f, kMaxTimeScale);
}

bool Clock::BeginFixedStep() {
  // A tiny tolerance keeps 0.02 s frames from losing a step to rounding.
  if (accumulator_ + 1e-9 < fixedDeltaTime_) return false;
  if (fixedStepsThisFrame_ >= kMaxFixedStepsPerFrame) {
    accumulator_ = 0;
    return false;
  }
  ++fixedStepsThisFrame_;
  accumulator_ -= fixedDeltaTime_;
  fixedTime_ += fixedDeltaTime_;
  inFixedStep_ = true;
  return true;
}

float Clock::FixedStepFraction() const {
  // The tolerance in BeginFixedStep can leave the accumulator slightly below 0, hence the lower
  // bound.
  return static_cast<float>(std::clamp(accumulator_ / fixedDeltaTime_, 0.0, 1.0));
}

float Time::DeltaTime() { return World::Current().clock().DeltaTime(); }
float Time::UnscaledDeltaTime() { return World::Current().clock().UnscaledDeltaTime(); }
float Time::FixedDeltaTime() { return World::Current().clock().FixedDeltaTime(); }
float Time::TimeScale() { return World::Current().clock().TimeScale(); }
void Time::SetTimeScale(float scale) { World::Current().clock().SetTimeScale(scale); }
double Time::Now() { return World::Current().clock().Time(); }
double Time::UnscaledNow() { return World::Current().clock().UnscaledTime(); }
int64_t Time::FrameCount() { return World::Current().clock().FrameCount(); }

}  // namespace engine

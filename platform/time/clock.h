#pragma once
// The one clock of the game. Scaled time drives gameplay, routines, delayed calls and physics
// (through a fixed-step accumulator); unscaled time drives what must run while the game is paused.
#include <cstdint>

namespace engine {

class Clock {
 public:
  // The fastest the game may run: a larger time scale is clamped to this.
  static constexpr float kMaxTimeScale = 100;
  // Physics steps in one frame at most. A frame that would need more (a huge time scale, a
  // long hitch) drops the rest of its physics time instead of stalling the game.
  static constexpr int kMaxFixedStepsPerFrame = 64;

  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0 ? step : fixedDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  // Clamped to 0..kMaxTimeScale; a scale that is not a number is ignored.
  void SetTimeScale(float scale);
  double Time() const { return inFixedStep_ ? fixedTime_ : time_; }  // scaled seconds since start
  double UnscaledTime() const { return unscaledTime_; }
  double FixedTime() const { return fixedTime_; }
  // The scaled time the frame has reached, even inside a physics step.
  double FrameTime() const { return time_; }
  int64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }
  // How far the frame has come past its last physics step, in steps (0..1): what drawing
  // interpolates bodies by (draw_poses.h).
  float FixedStepFraction() const;
  // A long frame (a hitch, a breakpoint) counts as at most this much scaled time.
  float MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

  // Driven by the frame loop.
  void BeginFrame(float unscaledSeconds);
  bool BeginFixedStep();  // true while the accumulator holds another whole step
  void EndFixedStep() { inFixedStep_ = false; }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  int fixedStepsThisFrame_ = 0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

// The running world's clock, for game code: Time::DeltaTime(), Time::SetTimeScale(0), ...
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static double Now();  // scaled seconds since start
  static double UnscaledNow();
  static int64_t FrameCount();
};

}  // namespace engine

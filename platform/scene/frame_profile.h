#pragma once
// Where a frame's time goes, phase by phase (the phases of World::Step, see world.h). A world
// measures only while a profile is attached (World::SetProfile); without one a frame reads no
// clock. The figures add up over the frames measured, in seconds of processor time of the thread
// that runs the frame: on a machine busy with other work, waiting for the processor is not the
// frame's cost (a wait for the disk is not counted either).
#include <time.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

enum class FramePhase {
  Input,          // clock, systems' OnInput
  Starts,         // first starts, systems' OnStarted
  Physics,        // physics steps: FixedUpdate, the simulation and contacts, routines of the step
  Update,         // first starts, Update
  RoutinesCalls,  // routines whose wait ended, due delayed and repeating calls
  SystemsFrame,   // systems' OnFrameStep (navigation, animation, tweens, effects, ...)
  LateUpdate,
  EndFrame,       // systems' OnEndFrame (visibility, audio)
  Destroy,        // what was destroyed this frame
  Scenes,         // asynchronous loads and a pending scene switch
};
inline constexpr size_t kFramePhaseCount = 10;

struct FrameProfile {
  static constexpr size_t kMaxSystems = 16;

  // Only every sampleEvery-th frame stepped is measured (1: each): a thread's processor clock
  // can be a system call, and reading it a dozen times a frame costs a light frame much of its
  // time. `frames` counts the frames measured, so that the sums over it are per-frame means.
  int sampleEvery = 1;
  int64_t stepped = 0;
  int64_t frames = 0;
  std::array<double, kFramePhaseCount> phase{};
  // Systems' OnFrameStep one by one, by their place in EngineSystems (world.h).
  std::array<double, kMaxSystems> systemFrameStep{};

  double Total() const {
    double sum = 0;
    for (double s : phase) sum += s;
    return sum;
  }
  double Phase(FramePhase p) const { return phase[static_cast<size_t>(p)]; }
  void Reset() {
    const int every = sampleEvery;
    *this = FrameProfile{};
    sampleEvery = every;
  }
};

// Measures one frame into a profile (or nothing without one).
class FrameProfiler {
 public:
  explicit FrameProfiler(FrameProfile* profile) : profile_(profile) {
    if (profile_ && profile_->stepped++ % (profile_->sampleEvery > 0 ? profile_->sampleEvery : 1) != 0) profile_ = nullptr;
    if (profile_) last_ = Now();
  }
  ~FrameProfiler() {
    if (profile_) ++profile_->frames;
  }
  bool Active() const { return profile_ != nullptr; }
  // The time since the last mark goes to `phase`.
  void End(FramePhase phase) {
    if (profile_) profile_->phase[static_cast<size_t>(phase)] += Lap();
  }
  // The time since the last mark was the OnFrameStep of the system in `slot`.
  void EndSystem(size_t slot) {
    if (!profile_) return;
    const double lap = Lap();
    profile_->phase[static_cast<size_t>(FramePhase::SystemsFrame)] += lap;
    if (slot < FrameProfile::kMaxSystems) profile_->systemFrameStep[slot] += lap;
  }

 private:
  static double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  double Lap() {
    const double now = Now();
    const double seconds = now - last_;
    last_ = now;
    return seconds;
  }
  FrameProfile* profile_;
  double last_ = 0;
};

}  // namespace engine

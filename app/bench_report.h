#pragma once
// shiftbot --bench: where a run's time went, printed when it ends. Each figure is one line on
// standard output, "bench <name> <value> <unit>", for scripts/bench-gameplay to read:
//   first_frame       real time from the start of main to the end of the first frame
//   frames, real_seconds (from the start of main)
// and over the frames after the first (which builds the scene):
//   game_seconds
//   frames_per_second frames shown per real second (in a window drawing included)
//   speed             game seconds per real second (headless: how much faster than real time)
//   frame_mean, frame_slowest   real time between the ends of two frames
//   phase_<name>      the world's frame phases, per frame (World::SetProfile), processor time
//                     of one frame in kSampleEvery
//   system_<name>     each engine system's frame step, per frame, from the same frames
//   draw_calls, triangles, state_changes   per frame, in a window (the scene and its particles)
#include <chrono>
#include <cstdint>

#include "platform/scene/frame_profile.h"

namespace engine {
class World;
}

namespace app {

class BenchReport {
 public:
  using Clock = std::chrono::steady_clock;
  // `started`: when main began.
  BenchReport(engine::World& world, Clock::time_point started);
  ~BenchReport();
  BenchReport(const BenchReport&) = delete;
  BenchReport& operator=(const BenchReport&) = delete;

  void FrameDone();  // after each frame (stepped, and drawn in a window)
  void Print() const;

 private:
  static constexpr int kSampleEvery = 13;
  engine::World& world_;
  Clock::time_point started_;
  Clock::time_point firstFrame_{}, lastFrame_{};
  double firstFrameGameTime_ = 0;
  double slowest_ = 0;
  int64_t frames_ = 0;
  engine::FrameProfile profile_;
  int64_t drawCallsAtFirst_ = 0, trianglesAtFirst_ = 0, stateChangesAtFirst_ = 0;
};

}  // namespace app

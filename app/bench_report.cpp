#include "app/bench_report.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/desktop/gl/draw_stats.h"
#include "platform/scene/world.h"

namespace app {
namespace {

// Print pairs these with profile_.phase by index, so the order must follow the engine's phases. A
// missing name would still compile, as a null pointer.
constexpr std::array<const char*, engine::kFramePhaseCount> kPhaseNames = {
    "input", "starts", "physics", "update", "routines_calls", "systems_frame", "late_update", "end_frame", "destroy",
    "scenes"};
// In the order of engine::EngineSystems.
constexpr std::array<const char*, 12> kSystemNames = {"input",      "script",  "ui",   "physics", "navigation",
                                                      "animation",  "tweens",  "effects", "ads",  "rewards",
                                                      "audio",      "render"};
static_assert(kSystemNames.size() == engine::EngineSystems::kCount, "a name for every engine system");

double Seconds(BenchReport::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Line(const char* name, double value, const char* unit) { std::printf("bench %s %.4f %s\n", name, value, unit); }

}  // namespace

BenchReport::BenchReport(engine::World& world, Clock::time_point started) : world_(world), started_(started) {
  // The phases from one frame in 13 (a number prime to the periods of the game's timers): the
  // run's speed is then the game's own, not that of a game reading its clock a dozen times a frame.
  profile_.sampleEvery = kSampleEvery;
  world_.SetProfile(&profile_);
}

BenchReport::~BenchReport() { world_.SetProfile(nullptr); }

void BenchReport::FrameDone() {
  const Clock::time_point now = Clock::now();
  if (frames_ == 0) {
    firstFrame_ = now;
    firstFrameGameTime_ = world_.clock().Time();
    profile_.Reset();  // the phases count the frames after the first, as the rates do
    const engine::desktop::DrawStats& drawn = engine::desktop::DrawCounters();
    drawCallsAtFirst_ = drawn.drawCalls;
    trianglesAtFirst_ = drawn.triangles;
    stateChangesAtFirst_ = drawn.stateChanges;
  } else {
    slowest_ = std::max(slowest_, Seconds(now - lastFrame_));
  }
  lastFrame_ = now;
  ++frames_;
}

void BenchReport::Print() const {
  if (frames_ == 0) {
    std::printf("bench frames 0 frames\n");
    return;
  }
  // The first frame builds the scene and warms the caches: the rates count the frames after it.
  const double after = Seconds(lastFrame_ - firstFrame_);
  const int64_t measured = frames_ - 1;
  const double game = world_.clock().Time() - firstFrameGameTime_;
  Line("first_frame", Seconds(firstFrame_ - started_) * 1e3, "ms");
  Line("frames", static_cast<double>(frames_), "frames");
  Line("real_seconds", Seconds(lastFrame_ - started_), "s");
  Line("game_seconds", game, "s");
  if (measured > 0 && after > 0) {
    Line("frames_per_second", static_cast<double>(measured) / after, "fps");
    Line("speed", game / after, "x_real_time");
    Line("frame_mean", after / static_cast<double>(measured) * 1e3, "ms");
    Line("frame_slowest", slowest_ * 1e3, "ms");
    const engine::desktop::DrawStats& drawn = engine::desktop::DrawCounters();
    if (drawn.drawCalls > drawCallsAtFirst_) {
      const double n = static_cast<double>(measured);
      Line("draw_calls", static_cast<double>(drawn.drawCalls - drawCallsAtFirst_) / n, "per_frame");
      Line("triangles", static_cast<double>(drawn.triangles - trianglesAtFirst_) / n, "per_frame");
      Line("state_changes", static_cast<double>(drawn.stateChanges - stateChangesAtFirst_) / n, "per_frame");
    }
  }
  const double perFrame = 1e3 / static_cast<double>(std::max<int64_t>(1, profile_.frames));
  Line("phase_total", profile_.Total() * perFrame, "ms_per_frame");
  for (size_t i = 0; i < kPhaseNames.size(); ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "phase_%s", kPhaseNames[i]);
    Line(name, profile_.phase[i] * perFrame, "ms_per_frame");
  }
  for (size_t i = 0; i < kSystemNames.size(); ++i) {
    if (profile_.systemFrameStep[i] == 0) continue;
    char name[64];
    std::snprintf(name, sizeof name, "system_%s", kSystemNames[i]);
    Line(name, profile_.systemFrameStep[i] * perFrame, "ms_per_frame");
  }
  std::fflush(stdout);
}

}  // namespace app

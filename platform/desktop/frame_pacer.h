#pragma once
// Keeps the frame loop at the application's target frame rate (Application::TargetFrameRate):
// with a target, each frame waits out what is left of its share of a second; with none (-1) the
// display's vsync sets the pace; uncapped, nothing is waited for. Also measures the real time
// between frames.
#include <cstdint>

namespace engine::desktop {

class FramePacer {
 public:
  explicit FramePacer(bool uncapped = false);
  // Waits as the target asks, then returns the real seconds since the previous call (capped,
  // so a stall — a drag of the window, a debugger — does not become one huge game step).
  float NextFrame();

 private:
  uint64_t last_;
  uint64_t frequency_;
  bool uncapped_;
};

}  // namespace engine::desktop

#include "platform/desktop/frame_pacer.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/application.h"

namespace engine::desktop {
namespace {
constexpr float kLongestStep = 0.1f;

#ifdef __EMSCRIPTEN__
// In a browser the frame loop gives the page back until its next animation frame: that is the
// display's pace, and a hidden tab gets none, so the game stands still there. Uncapped, it gives
// it back only until the page's other tasks have run.
EM_ASYNC_JS(void, WaitForBrowser, (int animationFrame), {
  await new Promise(resolve => animationFrame ? requestAnimationFrame(resolve) : setTimeout(resolve, 0));
});
#endif
}  // namespace

FramePacer::FramePacer(bool uncapped)
    : last_(SDL_GetPerformanceCounter()), frequency_(SDL_GetPerformanceFrequency()), uncapped_(uncapped) {}

float FramePacer::NextFrame() {
  const int target = uncapped_ ? -1 : Application::TargetFrameRate();
#ifdef __EMSCRIPTEN__
  // Animation frames until the target's share of a second has nearly gone (a frame's worth of
  // slack: the next one would overshoot further).
  for (;;) {
    WaitForBrowser(uncapped_ ? 0 : 1);
    double waited = double(SDL_GetPerformanceCounter() - last_) / double(frequency_);
    if (target <= 0 || waited >= 1.0 / target - 0.008) break;
  }
#else
  if (target > 0) {
    // Sleep most of the wait, then spin the last millisecond or two for an even pace.
    const double share = 1.0 / target;
    for (;;) {
      double waited = double(SDL_GetPerformanceCounter() - last_) / double(frequency_);
      double left = share - waited;
      if (left <= 0) break;
      if (left > 0.002) SDL_Delay(Uint32((left - 0.0015) * 1000));
    }
  }
#endif
  uint64_t now = SDL_GetPerformanceCounter();
  float seconds = float(double(now - last_) / double(frequency_));
  last_ = now;
  return std::clamp(seconds, 0.0f, kLongestStep);
}

}  // namespace engine::desktop

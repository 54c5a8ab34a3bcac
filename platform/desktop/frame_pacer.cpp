/*
 * Paces the frame loop and measures it with SDL's performance counter. Each call waits and
 * measures from the moment kept in last_ by the one before, so the frame's own work counts towards
 * the wait.
 */
#include "platform/desktop/frame_pacer.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/application.h"

namespace engine::desktop {
namespace {
constexpr float kLongestStep = 0.1f;
}

FramePacer::FramePacer(bool uncapped)
    : last_(SDL_GetPerformanceCounter()), frequency_(SDL_GetPerformanceFrequency()), uncapped_(uncapped) {}

float FramePacer::NextFrame() {
  const int target = uncapped_ ? -1 : Application::TargetFrameRate();
  if (target > 0) {
    // Sleep most of the wait, then spin the last millisecond or two for an even pace.
    const double share = 1.0 / target;
    for (;;) {
      double waited = double(SDL_GetPerformanceCounter() - last_) / double(frequency_);
      double left = share - waited;
      if (left <= 0) break;
      // SDL_Delay can oversleep, so 1.5 ms are held back: with 10 ms left it sleeps 8 and looks
      // again.
      if (left > 0.002) SDL_Delay(Uint32((left - 0.0015) * 1000));
    }
  }
  uint64_t now = SDL_GetPerformanceCounter();
  float seconds = float(double(now - last_) / double(frequency_));
  last_ = now;
  return std::clamp(seconds, 0.0f, kLongestStep);
}

}  // namespace engine::desktop

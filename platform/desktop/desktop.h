#pragma once
// The desktop runtime: the game in a window with sound and input. Game code never sees it; the
// shiftbot executable calls Run instead of its headless loop.
#include <functional>
#include <optional>
#include <string>

#include "platform/desktop/window.h"

namespace engine {
class World;
}

namespace engine::desktop {

struct DesktopOptions {
  WindowOptions window;
  std::optional<long long> frames;  // stop after this many game frames
  std::string screenshot;           // PNG written from the last frame drawn
  // Called before each frame, after the devices' input: another source of input (the bot).
  std::function<void(World&)> beforeFrame;
  // Frames as fast as they come: no vsync, and the target frame rate is not waited for.
  bool uncapped = false;
  std::function<void()> onFrameShown;  // after each frame is drawn and swapped
};

// Opens the window, the audio device and the input devices, then runs the world frame by frame
// until the game quits, the window is closed or `frames` have run. While the window has lost the
// focus the game is paused (no frames, sound paused) but still drawn. Returns 0, or 1 when the
// window cannot be opened (the reason is logged).
int Run(World& world, const DesktopOptions& options);

}  // namespace engine::desktop

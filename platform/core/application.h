#pragma once
// The running application as the game sees it: quitting, the target frame rate, the platform,
// opening web addresses, and what is known about the device and its display.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
 public:
  // Asks the frame loop to end the run after the current frame.
  static void Quit();
  static bool QuitRequested();

  // Frames per second the frame loop aims at; -1 (the default) leaves it to the display.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int frames_per_second);

  // The display the player asked for: fullscreen or a window, vsync on or off. The desktop
  // runtime follows the request from the next frame; a headless run only keeps it.
  static bool Fullscreen();
  static void SetFullscreen(bool fullscreen);
  static bool Vsync();
  static void SetVsync(bool vsync);

  // "Linux", "Windows", "macOS" or "Unknown".
  static const char* PlatformName();

  // Hands an http:// or https:// address to the system's opener (xdg-open), started directly
  // with the address as its one argument. Any other address is refused with a warning. In a
  // headless run nothing is started: the address is logged and kept in OpenedURLs().
  // Returns whether the address was accepted and handed on.
  static bool OpenURL(std::string_view address);
  static void SetHeadless(bool headless);
  static bool IsHeadless();
  static const std::vector<std::string>& OpenedURLs();
  static void ClearOpenedURLs();

  // Back to the start of a run: no quit request, frame rate -1, no opened addresses, a window
  // with vsync.
  static void Reset();
};

// A display mode; ToString() gives "1280 x 720 @ 60Hz".
struct ScreenMode {
  int width = 1280;
  int height = 720;
  int refresh_rate = 60;
  bool fullscreen = false;
  std::string ToString() const;
  bool operator==(const ScreenMode&) const = default;
};

class SystemInfo {
 public:
  // Read from the operating system once per run.
  static const std::string& ProcessorType();
  static int ProcessorCount();
  static int SystemMemoryMB();

  // "none" and 0 until the renderer fills them in.
  static const std::string& GraphicsDeviceName();
  static int GraphicsMemoryMB();
  static void SetGraphicsDevice(std::string name, int memory_mb);

  // Quality levels: {"Low", "Medium", "High"} by default, the last one current.
  static const std::vector<std::string>& QualityLevelNames();
  static void SetQualityLevelNames(std::vector<std::string> names);
  static int QualityLevel();
  // Clamped into the list of levels.
  static void SetQualityLevel(int level);

  // The current screen mode (a headless run keeps the default 1280 x 720 @ 60Hz windowed).
  static const ScreenMode& CurrentScreenMode();
  static void SetCurrentScreenMode(const ScreenMode& mode);
};

}  // namespace engine

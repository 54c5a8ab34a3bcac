#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, with vsync and an F11
// fullscreen toggle. It keeps the engine's current screen mode in step with its drawable size and
// follows the display the player asked for (Application::Fullscreen, Application::Vsync).
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine::desktop {

struct WindowOptions {
  std::string title = "shiftbot";
  int width = 1280;
  int height = 720;
  bool vsync = true;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and its context; false with `error` filled when there is no display or no
  // OpenGL 3.3.
  bool Open(const WindowOptions& options, std::string& error);

  // Window events: resize, focus, F11. Returns true when the event was the window's own.
  bool Handle(const SDL_Event& event);
  void ToggleFullscreen();
  // Switches fullscreen and vsync to what the application asks for now, when they differ.
  void FollowRequests();

  void Swap();
  int DrawableWidth() const { return width_; }
  int DrawableHeight() const { return height_; }
  // Focused and shown: a hidden window (a minimised one, a browser tab in the background) is away
  // too.
  bool Focused() const { return focused_ && shown_; }
  // Drawable pixels per window coordinate (above 1 on high-density displays).
  float PixelScale() const;
  SDL_Window* Native() const { return window_; }
  void* Context() const { return context_; }

 private:
  void RefreshSize();
  static void SetSwapInterval(bool vsync);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool focused_ = true;  // a window without a window manager never hears of focus
  bool shown_ = true;
  bool fullscreen_ = false;
  bool vsync_ = true;
};

}  // namespace engine::desktop

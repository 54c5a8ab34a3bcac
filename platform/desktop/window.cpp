/*
 * Opens an SDL window with an OpenGL context, then turns SDL events and the application's requests
 * into size, focus, fullscreen and vsync state. Open must succeed before the other methods have a
 * window to work on. Handle (F11) and FollowRequests both switch through ToggleFullscreen and
 * write the outcome back to Application, so that the setting and the window agree. Each change of
 * size or mode ends in RefreshSize, which stores the drawable size and publishes the screen mode.
 */
#include "platform/desktop/window.h"

#include "platform/desktop/gl/gl.h"
#include <SDL.h>

#include "platform/core/application.h"
#include "platform/core/log.h"

namespace engine::desktop {

Window::~Window() {
  // The context goes before the window it was made for. The guards let a window whose Open stopped
  // halfway release just what it had made.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowOptions& options, std::string& error) {
  // 1. Video and an OpenGL 3.3 core context (OpenGL ES 3.0 in a browser) with depth, double
  // buffered.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  // 2. The window, resizable, and its context.
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);

  // 3. OpenGL entry points (in a browser they come with the context).
#ifndef __EMSCRIPTEN__
  glewExperimental = GL_TRUE;
  // GLEW looks up the entry points through the current context, so this has to follow
  // SDL_GL_MakeCurrent.
  GLenum glew = glewInit();
  // GLEW may report "no GLX display" on Wayland/EGL even though the core entry points loaded.
  if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
    error = std::string("cannot load OpenGL: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
    return false;
  }
  glGetError();  // glewInit may leave an error behind on core contexts
#endif

  // 4. Vsync when asked (adaptive first, then plain), and the screen mode.
  SetSwapInterval(options.vsync);
  // Holds what was asked for, not what the driver granted, so FollowRequests does not try a
  // refused mode again on each call.
  vsync_ = options.vsync;
  RefreshSize();
  return true;
}

void Window::SetSwapInterval(bool vsync) {
  // Interval -1 is adaptive vsync; SDL returns non-zero where it is unsupported, and 1 is tried
  // instead.
  if (vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!vsync) SDL_GL_SetSwapInterval(0);
}

void Window::FollowRequests() {
  if (Application::Fullscreen() != fullscreen_) {
    ToggleFullscreen();
    Application::SetFullscreen(fullscreen_);  // stays windowed when the switch failed
  }
  if (Application::Vsync() != vsync_) {
    vsync_ = Application::Vsync();
    SetSwapInterval(vsync_);
  }
}

bool Window::Handle(const SDL_Event& event) {
  // Key repeats are ignored, so holding F11 switches once.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
    ToggleFullscreen();
    // Without this, the next FollowRequests would see a difference and switch back.
    Application::SetFullscreen(fullscreen_);
    return true;
  }
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      RefreshSize();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      shown_ = false;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      shown_ = true;
      break;
    default:
      break;
  }
  return true;
}

void Window::ToggleFullscreen() {
  // Flipped first because the call below reads the new value; a failure flips it back before
  // RefreshSize publishes the mode.
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Fullscreen switch failed: ") + SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
  RefreshSize();
}

float Window::PixelScale() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // For example, 2560 drawable pixels over a window 1280 wide give 2. A width of 0 gives 1 instead
  // of a division by zero.
  return w > 0 ? float(width_) / float(w) : 1.0f;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::RefreshSize() {
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  ScreenMode mode;
  mode.width = width_;
  mode.height = height_;
  mode.fullscreen = fullscreen_;
  SDL_DisplayMode display;
  int index = SDL_GetWindowDisplayIndex(window_);
  // When the display is unknown or reports a rate of 0, the refresh rate keeps ScreenMode's own
  // default.
  if (index >= 0 && SDL_GetCurrentDisplayMode(index, &display) == 0 && display.refresh_rate > 0)
    mode.refresh_rate = display.refresh_rate;
  SystemInfo::SetCurrentScreenMode(mode);
}

}  // namespace engine::desktop

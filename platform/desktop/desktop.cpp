#include "platform/desktop/desktop.h"

#include "platform/desktop/gl/gl.h"
#include <SDL.h>

#include <limits>
#include <memory>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/desktop/device_info.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/sdl_input.h"
#include "platform/desktop/ui_pointer.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/input/input_system.h"
#include "platform/scene/world.h"

namespace engine::desktop {
namespace {

// Window events, the close request and the devices' input. Losing the focus lets go of every
// key and button, whose releases the window will not hear. While the pointer is captured the
// mouse looks and fires, it does not point at widgets.
void PumpEvents(Window& window, SdlInput& input, UiPointer& pointer, World& world, bool captured) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) Application::Quit();
    bool wasFocused = window.Focused();
    window.Handle(event);
    if (wasFocused && !window.Focused()) {
      pointer.ReleaseAll(world);
      input.ReleaseAll(world);
    }
    Vector2 size(float(window.DrawableWidth()), float(window.DrawableHeight()));
    input.Handle(event, world, window.DrawableHeight(), window.PixelScale());
    const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                       event.type == SDL_MOUSEMOTION;
    if (!(captured && mouse)) pointer.Handle(event, world, size, window.PixelScale());
  }
}

// The mixer as the world's audio back end while the window runs; the headless one again after,
// before SDL goes. Without an audio device the game plays silent.
class SoundDevice {
 public:
  explicit SoundDevice(World& world) : world_(world) {
    auto mixer = std::make_unique<MixerAudio>();
    std::string error;
    if (!mixer->Open(error)) {
      Log::Warning("No sound: " + error);
      return;
    }
    mixer_ = mixer.get();
    AudioSystem::Of(world_).SetBackend(std::move(mixer));
    SDL_AddEventWatch(&SoundDevice::Watch, this);
  }
  ~SoundDevice() {
    if (!mixer_) return;
    SDL_DelEventWatch(&SoundDevice::Watch, this);
    AudioSystem::Of(world_).SetBackend(std::make_unique<NullAudioBackend>());
  }
  void SetWindowAway(bool away) {
    if (mixer_) mixer_->SetWindowAway(away);
  }

 private:
  // The sound stops the moment the window is hidden, as the event comes in: a browser tab put in
  // the background gets no more frames, and so no frame that would pause it.
  static int Watch(void* self, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN)
      static_cast<SoundDevice*>(self)->SetWindowAway(true);
    return 0;
  }

  World& world_;
  MixerAudio* mixer_ = nullptr;
};

// The pointer held by the window (relative mouse mode) while the game asks for it and the window
// has the focus; let go otherwise, and when the runtime ends.
class PointerCapture {
 public:
  ~PointerCapture() {
    if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
  }
  bool Captured() const { return captured_; }
  void Follow(World& world, bool focused) {
    const bool wanted = focused && InputSystem::Of(world).PointerCaptured();
    if (wanted == captured_) return;
    if (SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE) != 0 && wanted) {
      Log::Warning(std::string("The pointer cannot be captured: ") + SDL_GetError());
      InputSystem::Of(world).SetPointerCaptured(false);
      return;
    }
    captured_ = wanted;
    Log::Info(wanted ? "Pointer captured" : "Pointer released");
  }

 private:
  bool captured_ = false;
};

// SDL as a whole, shut down after everything that used it. In a browser the frame loop itself
// gives control back to the page once a frame (FramePacer): SDL must not do it on its own from
// inside a buffer swap or a delay, which the loop's wait cannot come back through.
struct SdlSession {
  SdlSession() {
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
  }
  ~SdlSession() { SDL_Quit(); }
};

}  // namespace

int Run(World& world, const DesktopOptions& options) {
  // 1. Window and renderers.
  SdlSession sdl;
  Window window;
  std::string error;
  WindowOptions windowOptions = options.window;
  if (options.uncapped) windowOptions.vsync = false;
  if (!window.Open(windowOptions, error)) {
    Log::Error("Cannot start the desktop runtime: " + error + " (run with --headless on a machine without a display)");
    return 1;
  }
  SceneRenderer scene;
  if (!scene.Init()) {
    Log::Error("Cannot start the desktop runtime: the 3D renderer did not initialise");
    return 1;
  }
  UiRenderer ui;
  if (!ui.Init(window.Native(), window.Context())) return 1;
  ReportGraphicsDevice();
  SdlInput input;
  UiPointer pointer;
  SoundDevice sound(world);
  if (!windowOptions.vsync) Application::SetVsync(false);  // the command line wins over the settings

  // 2. Frames until the game quits, the window closes or the frame count is reached.
  const long long limit = options.frames.value_or(std::numeric_limits<long long>::max());
  long long stepped = 0;
  FramePacer pacer(options.uncapped);
  PointerCapture capture;
  for (;;) {
    PumpEvents(window, input, pointer, world, capture.Captured());
    window.FollowRequests();
    float dt = pacer.NextFrame();
    bool playing = window.Focused();
    sound.SetWindowAway(!playing);
    capture.Follow(world, playing);
    if (playing && stepped < limit && !Application::QuitRequested()) {
      if (options.beforeFrame) options.beforeFrame(world);
      world.Step(dt);
      ++stepped;
    }
    scene.Draw(world, window.DrawableWidth(), window.DrawableHeight());
    ui.Draw(world, scene.Textures(), pointer, window.DrawableWidth(), window.DrawableHeight());
    bool ending = Application::QuitRequested() || stepped >= limit;
    if (ending && !options.screenshot.empty())
      WriteScreenshot(options.screenshot, window.DrawableWidth(), window.DrawableHeight());
    window.Swap();
    if (options.onFrameShown) options.onFrameShown();
    if (ending) break;
#ifndef __EMSCRIPTEN__
    if (!playing) SDL_Delay(30);  // paused: draw now and then, spare the processor
#endif
  }
  return 0;
}

}  // namespace engine::desktop

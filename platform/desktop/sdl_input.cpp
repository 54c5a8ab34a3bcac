/*
 * Translates SDL events into calls on the world's input system. Handle sends each event through a
 * small lookup that yields a key code or axis name, and input without a mapping is dropped. Mouse
 * movement is added up as deltas, while stick positions are set as values that last until the next
 * event. The object also owns the open game controllers, which come and go with device events and
 * are closed on destruction.
 */
#include "platform/desktop/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/scene/world.h"

namespace engine::desktop {
namespace {

constexpr float kMouseUnitsPerPixel = 0.1f;
constexpr float kStickDeadZone = 0.15f;

// The range cases count on both SDL's codes and KeyCode running consecutively in the same order:
// SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2.
std::optional<KeyCode> KeyOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    // The keypad's Enter shares a code with the main one, so the input system can't tell them
    // apart.
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return std::nullopt;
  }
}

// SDL numbers the middle button before the right one, so the codes are matched by name and not by
// offset.
std::optional<KeyCode> MouseButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
    default: return std::nullopt;
  }
}

// Buttons outside the list, such as the D-pad, give nullopt and are ignored. The index is an
// offset from JoystickButton0, so those codes must be consecutive.
std::optional<KeyCode> PadButtonOf(Uint8 button) {
  int index = -1;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: index = 0; break;
    case SDL_CONTROLLER_BUTTON_B: index = 1; break;
    case SDL_CONTROLLER_BUTTON_X: index = 2; break;
    case SDL_CONTROLLER_BUTTON_Y: index = 3; break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: index = 4; break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: index = 5; break;
    case SDL_CONTROLLER_BUTTON_BACK: index = 6; break;
    case SDL_CONTROLLER_BUTTON_START: index = 7; break;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: index = 8; break;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: index = 9; break;
    default: return std::nullopt;
  }
  return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + index);
}

// Triggers are axes too in SDL; they give null here, and Handle skips them.
const char* StickAxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return "Gamepad Left X";
    case SDL_CONTROLLER_AXIS_LEFTY: return "Gamepad Left Y";
    case SDL_CONTROLLER_AXIS_RIGHTX: return "Gamepad Right X";
    case SDL_CONTROLLER_AXIS_RIGHTY: return "Gamepad Right Y";
    default: return nullptr;
  }
}

// -32768..32767 into -1..1 with a dead zone in the middle; SDL's Y axes point down.
float StickValue(Uint8 axis, Sint16 raw) {
  // The raw range is uneven: -32768 / 32767 falls just below -1, hence the clamp.
  float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
  if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
  if (std::fabs(v) < kStickDeadZone) return 0;
  // Rescales what is left beyond the dead zone so the value starts at 0 without a jump: 0.15 gives
  // 0, 0.575 gives 0.5 and 1 gives 1.
  return (v - std::copysign(kStickDeadZone, v)) / (1 - kStickDeadZone);
}

}  // namespace

// A failure is just logged; keyboard and mouse events are handled without the controller
// subsystem.
SdlInput::SdlInput() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warning(std::string("Game controllers unavailable: ") + SDL_GetError());
}

// Controllers are closed before the subsystem that backs them shuts down, and it is shut down only
// if it is running.
SdlInput::~SdlInput() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Joysticks that SDL has no controller mapping for are left out, and a failed open is passed over
// silently.
void SdlInput::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
    controllers_.push_back(c);
    Log::Info(std::string("Game controller connected: ") + SDL_GameControllerName(c));
  }
}

// Finds the controller by its joystick's instance id, which stays the same while connected,
// whereas device indices shift as devices come and go. An id that was never opened is ignored.
void SdlInput::Close(int instanceId) {
  auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instanceId;
  });
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(*it);
  controllers_.erase(it);
  Log::Info("Game controller disconnected");
}

void SdlInput::Handle(const SDL_Event& event, World& world, int drawableHeight, float scale) {
  InputSystem& input = InputSystem::Of(world);
  switch (event.type) {
    case SDL_KEYDOWN:
      // Key repeats from holding a key down are not new presses.
      if (event.key.repeat) break;
      if (auto key = KeyOf(event.key.keysym.sym)) input.PressKey(*key);
      break;
    case SDL_KEYUP:
      if (auto key = KeyOf(event.key.keysym.sym)) input.ReleaseKey(*key);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (auto key = MouseButtonOf(event.button.button)) input.PressKey(*key);
      break;
    case SDL_MOUSEBUTTONUP:
      if (auto key = MouseButtonOf(event.button.button)) input.ReleaseKey(*key);
      break;
    case SDL_MOUSEMOTION:
      input.AddAxisDelta("Mouse X", event.motion.xrel * kMouseUnitsPerPixel);
      input.AddAxisDelta("Mouse Y", -event.motion.yrel * kMouseUnitsPerPixel);
      // SDL counts y down from the top: with scale 2 and a drawable height of 1440, window y 100
      // becomes 1440 - 200 = 1240 from the bottom.
      input.SetMousePosition({event.motion.x * scale, drawableHeight - event.motion.y * scale});
      break;
    case SDL_MOUSEWHEEL:
      input.AddAxisDelta("Mouse ScrollWheel", event.wheel.preciseY);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device this field is a device index; for a removed one it is the instance id,
      // so the two calls can't share a lookup.
      Open(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (auto key = PadButtonOf(event.cbutton.button)) input.PressKey(*key);
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (auto key = PadButtonOf(event.cbutton.button)) input.ReleaseKey(*key);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const char* axis = StickAxisOf(event.caxis.axis))
        input.SetDeviceAxis(axis, StickValue(event.caxis.axis, event.caxis.value));
      break;
    default:
      break;
  }
}

// Resets the input state but keeps the controllers open.
void SdlInput::ReleaseAll(World& world) { InputSystem::Of(world).Clear(); }

}  // namespace engine::desktop

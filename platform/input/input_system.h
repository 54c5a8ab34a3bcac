#pragma once
// The input state of a world: keys, device axes, the pointer, and the on-screen touch controls,
// read by names through the desktop mapping (input_map.h).
//
// Feeding it (the desktop runtime, the touch-control widgets, scripted scenarios and tests all
// use the same calls):
//   PressKey / ReleaseKey / TapKey            keyboard keys, mouse buttons, gamepad buttons
//   AddAxisDelta("Mouse X", dx)               movement of this frame only (mouse, wheel)
//   SetDeviceAxis("Gamepad Left X", v)        held values (sticks) until changed
//   SetVirtualAxis / PressVirtualButton ...   on-screen sticks, buttons and the touch pad
// What arrives between two frames takes effect at the start of the next frame (its input phase);
// what arrives during a frame takes effect at once. A key or button let go in the frame it went
// down (a tap shorter than a frame) still counts: down and held in that frame, up in the next. So a key pressed before World::Step reads
// as "down this frame" in every update of that step, and no longer in the step after.
//
// The mapping comes from the desktop bindings (input_bindings.h): the content defaults when the
// system is made, the player's own after LoadPlayerBindings. Look settings (sensitivity and
// inversion of "Mouse X" and "Mouse Y") scale what every mapped source of those axes reads.
// The look axes read movement of this frame (the mouse moved so far); a held device axis mapped
// to them (the right stick) reads as movement too, kHeldLookPerSecond units per second of game
// time at full tilt, so that a held stick turns the view as far per second at any frame rate.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_map.h"
#include "platform/input/key_code.h"
#include "platform/scene/system.h"

namespace engine {

class InputSystem final : public System {
 public:
  InputSystem();

  // Look movement of a held stick at full tilt, units per second (one unit a frame at 60 Hz).
  static constexpr float kHeldLookPerSecond = 60;

  // The world's input system; added to the world on first use.
  static InputSystem& Of(World& world);
  // The running world's, or null when there is no world or it has no input yet.
  static InputSystem* Current();

  // Devices.
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Pressed now and released at the start of the next frame.
  void TapKey(KeyCode key);
  void AddAxisDelta(std::string_view deviceAxis, float delta);
  void SetDeviceAxis(std::string_view deviceAxis, float value);
  void SetMousePosition(Vector2 screenPosition);

  // On-screen controls (the touch-controls package): values by the names game code reads.
  void SetVirtualAxis(std::string_view name, float value);
  void PressVirtualButton(std::string_view name);
  void ReleaseVirtualButton(std::string_view name);
  void TapVirtualButton(std::string_view name);

  // Everything back to rest: no key or button held, every axis 0.
  void Clear();

  InputMap& Map() { return map_; }
  // A mapping of its own, in place of the bindings' (tests, tools).
  void SetMap(InputMap map) { map_ = std::move(map); }

  // The controls the mapping is built from; setting them rebuilds the mapping.
  const InputBindings& Bindings() const { return bindings_; }
  void SetBindings(InputBindings bindings);
  // The defaults with the player's file laid over them (see input_bindings.h).
  void LoadPlayerBindings() { SetBindings(engine::LoadPlayerBindings()); }

  struct Look {
    float sensitivity = 1;  // times what the mouse and the right stick read
    bool invertX = false;
    bool invertY = false;
  };
  const Look& LookSettings() const { return look_; }
  void SetLookSettings(const Look& look) { look_ = look; }

  // The first key, mouse button or controller button (in key-code order) that went down in
  // this frame, or None.
  KeyCode KeyDownThisFrame() const;
  // Whether any key, mouse button or controller button is held.
  bool AnyKeyHeld() const;

  // Engine input.
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  float GetDeviceAxis(std::string_view deviceAxis) const;
  Vector2 MousePosition() const { return mouse_; }

  // Named axes and buttons through the mapping; with `touch`, the on-screen controls too. A named
  // axis is the source of largest magnitude; a name the mapping does not know reads the device
  // axis of that name (so "Mouse X" always reads the mouse).
  float GetAxis(std::string_view name, bool touch) const;
  bool GetButton(std::string_view name, bool touch) const;
  bool GetButtonDown(std::string_view name, bool touch) const;
  bool GetButtonUp(std::string_view name, bool touch) const;

  // Recording (--record FILE): from StartRecording on, every key, mouse and controller input of
  // the devices, and every pointer on the widgets, becomes the scenario action that replays it
  // ("hold", "release", "axis", "pointer"), at the game time of the first physics step it
  // drives (the frame's own time in a frame without one), marked "paused" while the game stands
  // paused. Mouse movement is summed per frame.
  void StartRecording();
  bool Recording() const { return recording_; }
  // The actions so far, in order, as JSON objects.
  const std::vector<nlohmann::json>& Recorded() const { return recorded_; }
  // A pointer on the widgets (the desktop's mouse and touches): "down", "move" or "up".
  void RecordPointer(const char* phase, int pointer, Vector2 screenPosition);

  // The pointer captured by the window (relative mouse mode: hidden, held in place, its
  // movement still read), as the game asks for it; the window back end follows while it has
  // the focus and lets the pointer go while it does not.
  void SetPointerCaptured(bool captured);
  bool PointerCaptured() const { return pointerCaptured_; }

  void OnInput(World& world) override;
  void OnEndFrame(World& world) override;

 private:
  struct Control {
    bool held = false;
    bool releaseQueued = false;  // let go in the frame it went down: up at the next frame
    int64_t downFrame = -1;
    int64_t upFrame = -1;
  };
  void Apply(std::function<void()> change);
  void Press(Control& c);
  void Release(Control& c);
  Control& Key(KeyCode key) { return keys_[static_cast<size_t>(key)]; }
  const Control& Key(KeyCode key) const { return keys_[static_cast<size_t>(key)]; }
  const Control* VirtualButton(std::string_view name) const;
  template <class Test>
  bool AnyButtonSource(std::string_view name, bool touch, Test test) const;

  InputBindings bindings_;
  InputMap map_;
  Look look_;
  std::array<Control, kKeyCodeCount> keys_{};
  std::map<std::string, Control, std::less<>> virtualButtons_;
  std::map<std::string, float, std::less<>> virtualAxes_;
  std::map<std::string, float, std::less<>> heldAxes_;
  std::map<std::string, float, std::less<>> frameAxes_;    // this frame's movement
  std::map<std::string, float, std::less<>> pendingAxes_;  // movement arriving for the next frame
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> nextFrame_;  // releases of taps
  // 1. Waiting for the frame that takes them (their time comes then); 2. stamped.
  void Record(nlohmann::json action);
  double RecordTime() const;
  std::vector<nlohmann::json> recordQueue_;
  std::vector<nlohmann::json> recorded_;
  bool recording_ = false;
  const World* world_ = nullptr;
  bool pointerCaptured_ = false;

  Vector2 mouse_{0};
  float frameSeconds_ = 0;  // the scaled time of this frame
  int64_t frame_ = 0;
  bool inFrame_ = false;
};

}  // namespace engine

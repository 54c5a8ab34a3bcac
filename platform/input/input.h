#pragma once
// Input for game code, on the running world's input system (input_system.h). Without a world or
// before any input arrived every key reads as up and every axis as 0.
//
//   Input          the engine's own input: keys, mouse axes "Mouse X", "Mouse Y",
//                  "Mouse ScrollWheel", and the named axes and buttons of the desktop mapping
//   TouchControls  the touch-controls package: on-screen sticks and buttons by name
//                  ("Joystick Move X", "Joystick Move Y", "Jump", "Sprint", "Zoom", "Fire", and
//                  the touch pad "Mouse X", "Mouse Y"); the desktop mapping feeds the same names
//   VirtualInput   the virtual-axis layer ("Horizontal", "Vertical"), the same named layer
#include <string_view>

#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace engine {

class Input {
 public:
  static bool GetKey(KeyCode key);      // held now
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame
  static float GetAxis(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static Vector2 MousePosition();
};

class TouchControls {
 public:
  static float GetAxis(std::string_view name);
  static bool GetButton(std::string_view name);      // held
  static bool GetButtonDown(std::string_view name);  // pressed this frame
  static bool GetButtonUp(std::string_view name);    // released this frame
};

class VirtualInput {
 public:
  static float GetAxis(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
};

}  // namespace engine

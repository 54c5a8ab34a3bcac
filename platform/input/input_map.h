#pragma once
// The desktop mapping: which keys, mouse axes and gamepad axes feed each named axis and button.
// Game code reads names only ("Horizontal", "Joystick Move X", "Jump"); keyboard, mouse and
// gamepad all feed the same names through this table, and on-screen touch controls feed them
// directly (see input_system.h).
#include <string>
#include <vector>

#include "platform/input/key_code.h"

namespace engine {

// One source of a named axis: a pair of keys (positive, negative) or a device axis times a scale.
struct AxisSource {
  std::string axis;  // the named axis this row feeds
  KeyCode positive = KeyCode::None;
  KeyCode negative = KeyCode::None;
  std::string deviceAxis;  // "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Gamepad Left X", ...
  float scale = 1;
};

// One source of a named button: a key (keyboard, mouse button or gamepad button).
struct ButtonSource {
  std::string button;
  KeyCode key = KeyCode::None;
};

struct InputMap {
  std::vector<AxisSource> axes;
  std::vector<ButtonSource> buttons;

  bool HasAxis(std::string_view name) const;
  bool HasButton(std::string_view name) const;

  // The game's desktop table:
  //   "Horizontal", "Joystick Move X"  D / A, Right / Left arrows, gamepad left stick X
  //   "Vertical", "Joystick Move Y"    W / S, Up / Down arrows, gamepad left stick Y
  //   "Mouse X", "Mouse Y"             mouse movement, gamepad right stick
  //   "Mouse ScrollWheel"              the wheel
  //   "Jump" Space / pad 0, "Sprint" LeftShift / pad 8, "Zoom" Mouse1 / pad 4, "Fire" Mouse0 / pad 5,
  //   "Punch" F / pad 2, "Kick" G / pad 3
  static InputMap Desktop();
};

}  // namespace engine

#pragma once
// The desktop mapping: which keys, mouse axes and gamepad axes feed each named axis and button.
// The game's table is content, read through input_bindings.h.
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
  std::string deviceAxis{};  // "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Gamepad Left X", ...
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
};

}  // namespace engine

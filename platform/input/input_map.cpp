#include "platform/input/input_map.h"

namespace engine {

bool InputMap::HasAxis(std::string_view name) const {
  for (const auto& a : axes)
    if (a.axis == name) return true;
  return false;
}

bool InputMap::HasButton(std::string_view name) const {
  for (const auto& b : buttons)
    if (b.button == name) return true;
  return false;
}

InputMap InputMap::Desktop() {
  InputMap map;
  auto move = [&map](const char* name, KeyCode pos, KeyCode neg, KeyCode arrowPos, KeyCode arrowNeg,
                     const char* stick) {
    map.axes.push_back({name, pos, neg, "", 1});
    map.axes.push_back({name, arrowPos, arrowNeg, "", 1});
    map.axes.push_back({name, KeyCode::None, KeyCode::None, stick, 1});
  };
  for (const char* name : {"Horizontal", "Joystick Move X"})
    move(name, KeyCode::D, KeyCode::A, KeyCode::RightArrow, KeyCode::LeftArrow, "Gamepad Left X");
  for (const char* name : {"Vertical", "Joystick Move Y"})
    move(name, KeyCode::W, KeyCode::S, KeyCode::UpArrow, KeyCode::DownArrow, "Gamepad Left Y");
  map.axes.push_back({"Mouse X", KeyCode::None, KeyCode::None, "Mouse X", 1});
  map.axes.push_back({"Mouse X", KeyCode::None, KeyCode::None, "Gamepad Right X", 1});
  map.axes.push_back({"Mouse Y", KeyCode::None, KeyCode::None, "Mouse Y", 1});
  map.axes.push_back({"Mouse Y", KeyCode::None, KeyCode::None, "Gamepad Right Y", 1});
  map.axes.push_back({"Mouse ScrollWheel", KeyCode::None, KeyCode::None, "Mouse ScrollWheel", 1});
  map.buttons = {
      {"Jump", KeyCode::Space},   {"Jump", KeyCode::JoystickButton0},   {"Sprint", KeyCode::LeftShift},
      {"Sprint", KeyCode::JoystickButton8}, {"Zoom", KeyCode::Mouse1}, {"Zoom", KeyCode::JoystickButton4},
      {"Fire", KeyCode::Mouse0},  {"Fire", KeyCode::JoystickButton5},
      {"Punch", KeyCode::F},      {"Punch", KeyCode::JoystickButton2},  {"Kick", KeyCode::G},
      {"Kick", KeyCode::JoystickButton3},
      {"Robot Form", KeyCode::Alpha1}, {"Lizard Form", KeyCode::Alpha2}, {"Car Form", KeyCode::Alpha3},
  };
  return map;
}

}  // namespace engine

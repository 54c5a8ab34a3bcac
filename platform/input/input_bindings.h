#pragma once
// The desktop controls as data: which keyboard key, mouse button and controller button feed each
// named button and each direction of the named axes, and the rows nobody rebinds (arrow keys,
// sticks, the mouse). The defaults are the content file "input.json"; the player's changes live
// in the data folder as "controls.json" and are laid over the defaults at start.
//
// input.json:
//   {
//     "controls": [
//       {"name": "Forward", "axes": ["Joystick Move Y", "Vertical"], "direction": 1, "key": "W"},
//       {"name": "Jump", "key": "Space", "pad": "JoystickButton0"},
//       {"name": "Fire", "key": "Mouse0", "pad": "JoystickButton5"}
//     ],
//     "axes": [
//       {"axes": ["Joystick Move Y", "Vertical"], "positive": "UpArrow", "negative": "DownArrow"},
//       {"axes": ["Mouse X"], "device": "Mouse X", "scale": 1}
//     ],
//     "reserved": ["Escape", "F3", "F11", "C"]
//   }
//
//   controls  what the player can rebind, in the order the settings panel lists them.
//     name       the control's name, shown in the panel, each at most once
//     buttons    the named buttons it presses (default: its own name)
//     axes       or the named axes it moves, towards "direction" (1 or -1)
//     key        keyboard key or mouse button (KeyCode names: "Space", "W", "Mouse0")
//     pad        controller button ("JoystickButton0" .. "JoystickButton9")
//   axes      fixed rows of named axes: a key pair ("positive", "negative") or a device axis
//             ("device": "Mouse X", "Gamepad Left X", ...) times "scale" (default 1)
//   reserved  keys the menus keep for themselves; with the keys of the fixed rows they cannot
//             be bound to a control
// A key or button is bound to at most one control. A problem is reported naming the file and
// the item, and that item is left out.
//
// controls.json (the player's file) holds only what differs from the defaults:
//   {"Jump": {"key": "J"}, "Fire": {"pad": "JoystickButton7"}}
// An unreadable or broken file, an unknown control, an unknown, reserved or wrong kind of key
// is reported as a warning and ignored: the defaults stay in place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_map.h"
#include "platform/input/key_code.h"

namespace engine {

// Keyboard keys and mouse buttons go in a control's key slot, controller buttons in its pad slot.
enum class BindingSlot { Key, Pad };
BindingSlot SlotOf(KeyCode key);

struct Control {
  std::string name;
  std::vector<std::string> buttons;
  std::vector<std::string> axes;
  int direction = 1;
  KeyCode key = KeyCode::None;
  KeyCode pad = KeyCode::None;

  KeyCode& In(BindingSlot slot) { return slot == BindingSlot::Key ? key : pad; }
  KeyCode In(BindingSlot slot) const { return slot == BindingSlot::Key ? key : pad; }
};

// What a rebinding did.
struct Rebinding {
  bool done = false;
  std::string swappedWith;  // the control that had the key and now has the old one
  std::string problem;      // why nothing changed
};

class InputBindings {
 public:
  static constexpr const char* kFile = "input.json";
  static constexpr const char* kPlayerFile = "controls.json";

  std::vector<Control> controls;
  InputMap fixed;
  std::vector<KeyCode> reserved;

  Control* Find(std::string_view name);
  const Control* Find(std::string_view name) const;
  // The control whose slot holds `key`, or null.
  const Control* Holder(KeyCode key) const;
  // Reserved or fed into a fixed row: never bound to a control.
  bool IsReserved(KeyCode key) const;

  // Puts `key` on the control in the slot of its kind. When another control has it, the two
  // swap: that one gets the control's old key. A reserved key, None or an unknown control
  // changes nothing.
  Rebinding Rebind(std::string_view control, KeyCode key);

  // The mapping the input system reads: the controls' rows, then the fixed rows.
  InputMap ToMap() const;

  // The player's file: only what differs from `defaults`, and the other way round.
  std::string PlayerChanges(const InputBindings& defaults) const;
  // Lays the changes of a player's file over these bindings; problems are warnings naming
  // `source`. Returns how many entries were applied.
  int ApplyPlayerChanges(std::string_view text, std::string_view source);
};

// Reads a table in the input.json form; `source` names it in the warnings.
InputBindings ParseInputBindings(std::string_view text, std::string_view source);
// The content file input.json (read once per content folder); empty with an error when missing.
const InputBindings& DefaultInputBindings();

// The player's file: its path, and the defaults with the player's changes laid over them.
std::string PlayerBindingsPath();
InputBindings LoadPlayerBindings();
// Writes the player's changes atomically; with none left the file goes. False (logged) when
// the file could not be written.
bool SavePlayerBindings(const InputBindings& bindings);

}  // namespace engine

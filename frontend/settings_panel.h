#pragma once
// The settings panel, opened from the main menu and from the gameplay pause menu: one row per
// control of the desktop table (its key and its controller button), one row per setting
// (settings.h), and the reset and back buttons.
//
// Working it, with any of keyboard, mouse and controller:
//   focus      up and down: the "Vertical" axis (arrows, W/S, left stick); the focused row is
//              tinted `FocusColor`
//   change     left and right ("Horizontal") step the focused setting; a click on a setting row
//              or Enter / controller A steps it on (toggles and quality go round)
//   rebind     a click, Enter or A on a control row waits for the next key, mouse button or
//              controller button (the row is tinted `CaptureColor`); it goes on that control.
//              When another control had it the two swap, and `Status` says so. Escape stops
//              waiting; a reserved key is refused with a word in `Status`
//   reset      the reset button puts every control back to the defaults
//   back       Escape or controller B, or the back button, closes the panel
// Every change is saved at once: the controls in the player's controls file, the settings in
// the preferences.
#include <string>
#include <vector>

#include "frontend/settings.h"
#include "platform/core/math.h"
#include "platform/input/key_code.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game {

class SettingsPanel : public engine::Behaviour {
  ENGINE_TYPE(SettingsPanel, engine::Behaviour)
 public:
  // Rows are copies of these (inactive) templates, one under the other `RowHeight` apart.
  engine::Ref<engine::GameObject> ControlRow;  // children "Name", "Key", "Pad" (texts)
  engine::Ref<engine::GameObject> OptionRow;   // children "Name", "Value" (texts), "Less", "More" (buttons)
  engine::Ref<engine::Button> ResetButton;
  engine::Ref<engine::Button> BackButton;
  engine::Ref<engine::Text> Status;
  float RowHeight = 56;
  engine::Color RowColor{0.16f, 0.19f, 0.26f, 1};
  engine::Color FocusColor{0.18f, 0.49f, 0.88f, 1};
  engine::Color CaptureColor{0.94f, 0.56f, 0.16f, 1};
  // Put away while the panel is open and brought back when it closes: what the screen below
  // draws over every canvas (the main menu's icon ad).
  std::vector<engine::Ref<engine::GameObject>> HideWhileOpen;

  // Buttons.
  void OpenSettings();
  void CloseSettings();
  void ResetControls();

  // Whether a panel is open, or the Escape that closed one is still held: the menus leave the
  // back key alone then.
  static bool HoldsBackKey();

  // What the panel shows (tests).
  int Focus() const { return focus_; }
  bool Capturing() const { return capturing_; }

  static void Describe(engine::TypeBuilder<SettingsPanel>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class Kind { Control, Option, Reset, Back };
  struct Row {
    Kind kind = Kind::Back;
    std::string control;        // Kind::Control
    settings::Option option{};  // Kind::Option
    engine::Ref<engine::GameObject> object;
    engine::Color normal;  // its tint without the focus
  };
  void BuildRows();
  engine::GameObject* AddRow(engine::GameObject& original, int index);
  void Refresh();
  void Activate(int row);
  void StepOption(settings::Option option, int direction, bool wrap);
  void Capture(engine::KeyCode key);
  void MoveFocus(int by);
  void SetStatus(const std::string& text);

  std::vector<Row> rows_;
  std::vector<engine::Ref<engine::GameObject>> hidden_;  // what this opening put away
  int focus_ = 0;
  bool capturing_ = false;
  bool armed_ = false;  // every key was let go since the rebinding began
  float lastVertical_ = 0;
  float lastHorizontal_ = 0;
};

// How the panel names a key: "Space", "Left mouse", "1", controller "A", "LB", none "-".
std::string KeyLabel(engine::KeyCode key);

}  // namespace game

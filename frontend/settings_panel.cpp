/*
 * Runs the settings panel by mouse, keyboard and controller. Enabling the object opens it:
 * OnEnable hides other objects, builds the rows if there are none and resets the focus, and
 * OnDisable brings the hidden objects back. Update has two modes: while capturing_ is set, key
 * presses serve the rebind, otherwise they move the focus, change a setting or close the panel.
 * Changes go straight to the input bindings or to settings::Set and are saved at once; Refresh
 * then redraws from those sources, so the rows store no values. openPanels and backHeld are shared
 * by all panels.
 */
#include "frontend/settings_panel.h"

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_system.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

using engine::KeyCode;

constexpr float kAxisPress = 0.5f;  // a stick pushed this far counts as one press

// Raised in OnEnable and lowered in OnDisable, so the two must stay paired.
int openPanels = 0;
bool backHeld = false;  // the Escape that closed a panel has not been let go yet

// Gives null when the child or its text component is missing; SetText then skips it, so a row
// template may leave out labels.
engine::Text* TextOf(engine::GameObject& row, const char* child) {
  engine::Transform* t = row.transform().Find(child);
  return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}

void SetText(engine::GameObject& row, const char* child, const std::string& text) {
  if (engine::Text* label = TextOf(row, child)) label->SetText(text);
}

// Without a child name this is the button on the row itself, otherwise the one on the named child.
engine::Button* ButtonOf(engine::GameObject& row, const char* child = nullptr) {
  engine::GameObject* o = &row;
  if (child) {
    engine::Transform* t = row.transform().Find(child);
    o = t ? &t->gameObject() : nullptr;
  }
  return o ? o->GetComponent<engine::Button>() : nullptr;
}

// -1, 0 or 1 when the axis crossed the press threshold this frame.
int Pressed(float now, float& last) {
  // Reports the crossing, not the hold: 0.2 then 0.7 gives 1, staying at 0.7 gives 0, and the axis
  // must fall back to 0.5 or below before it counts again. This needs `last` updated on every
  // call.
  int step = 0;
  if (now > kAxisPress && last <= kAxisPress) step = 1;
  if (now < -kAxisPress && last >= -kAxisPress) step = -1;
  last = now;
  return step;
}

}  // namespace

void SettingsPanel::Describe(engine::TypeBuilder<SettingsPanel>& t) {
  t.Field("ControlRow", &SettingsPanel::ControlRow);
  t.Field("OptionRow", &SettingsPanel::OptionRow);
  t.Field("ResetButton", &SettingsPanel::ResetButton);
  t.Field("BackButton", &SettingsPanel::BackButton);
  t.Field("Status", &SettingsPanel::Status);
  t.Field("RowHeight", &SettingsPanel::RowHeight);
  t.Field("RowColor", &SettingsPanel::RowColor);
  t.Field("FocusColor", &SettingsPanel::FocusColor);
  t.Field("CaptureColor", &SettingsPanel::CaptureColor);
  t.Field("HideWhileOpen", &SettingsPanel::HideWhileOpen);
  t.Operation("OpenSettings", &SettingsPanel::OpenSettings);
  t.Operation("CloseSettings", &SettingsPanel::CloseSettings);
  t.Operation("ResetControls", &SettingsPanel::ResetControls);
}

ENGINE_REGISTER(SettingsPanel);

std::string KeyLabel(KeyCode key) {
  // The order must match JoystickButton0 to JoystickButton9, because the distance from button 0 is
  // the index: JoystickButton4 gives "LB".
  static const char* const pad[] = {"A", "B", "X", "Y", "LB", "RB", "Back", "Start", "Left stick", "Right stick"};
  if (key == KeyCode::None) return "-";
  if (key >= KeyCode::JoystickButton0 && key <= KeyCode::JoystickButton9)
    return pad[static_cast<int>(key) - static_cast<int>(KeyCode::JoystickButton0)];
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
    return std::to_string(static_cast<int>(key) - static_cast<int>(KeyCode::Alpha0));
  if (key == KeyCode::Mouse0) return "Left mouse";
  if (key == KeyCode::Mouse1) return "Right mouse";
  if (key == KeyCode::Mouse2) return "Middle mouse";
  return std::string(engine::EnumName(key));
}

bool SettingsPanel::HoldsBackKey() {
  // Closing lowers openPanels while Escape may still be down. backHeld bridges that gap, so a
  // caller that asks here does not take the same press as its own Back. It is cleared lazily, on
  // the first call after the key is up.
  if (backHeld && !engine::Input::GetKey(KeyCode::Escape)) backHeld = false;
  return openPanels > 0 || backHeld;
}

void SettingsPanel::OpenSettings() { gameObject().SetActive(true); }

void SettingsPanel::CloseSettings() { gameObject().SetActive(false); }

void SettingsPanel::ResetControls() {
  // Ends a rebind in progress; otherwise the next key would go to whichever row has the focus.
  capturing_ = false;
  engine::InputSystem& input = engine::InputSystem::Of(world());
  input.SetBindings(engine::DefaultInputBindings());
  engine::SavePlayerBindings(input.Bindings());
  SetStatus("Every control is back on its default");
  Refresh();
}

void SettingsPanel::OnEnable() {
  ++openPanels;
  // Only objects that are active now are hidden and remembered, so OnDisable does not switch on
  // something that was already off.
  for (const engine::Ref<engine::GameObject>& ref : HideWhileOpen)
    if (engine::GameObject* o = ref.Get(); o && o->ActiveSelf()) {
      o->SetActive(false);
      hidden_.push_back(ref);
    }
  // Rows are kept between openings, which also keeps their button listeners from being added
  // twice. If a template was missing, the list is still empty and the next opening tries again.
  if (rows_.empty()) BuildRows();
  focus_ = 0;
  capturing_ = false;
  lastVertical_ = lastHorizontal_ = 0;
  SetStatus("");
  Refresh();
}

void SettingsPanel::OnDisable() {
  --openPanels;
  capturing_ = false;
  for (const engine::Ref<engine::GameObject>& ref : hidden_)
    if (engine::GameObject* o = ref.Get()) o->SetActive(true);
  hidden_.clear();
}

// One row per control of the bindings, one per setting, then the reset and back buttons.
void SettingsPanel::BuildRows() {
  engine::GameObject* controlRow = ControlRow.Get();
  engine::GameObject* optionRow = OptionRow.Get();
  if (!controlRow || !optionRow) {
    engine::Log::Error("SettingsPanel on " + gameObject().Name() + " needs its ControlRow and OptionRow");
    return;
  }
  int index = 0;
  for (const engine::Control& c : engine::InputSystem::Of(world()).Bindings().controls) {
    engine::GameObject* row = AddRow(*controlRow, index++);
    row->SetName(c.name);
    rows_.push_back({Kind::Control, c.name, {}, row, RowColor});
  }
  for (int i = 0; i < settings::kOptionCount; ++i) {
    const auto option = static_cast<settings::Option>(i);
    // Option rows count from 0 again because they are offset from their own template.
    engine::GameObject* row = AddRow(*optionRow, i);
    row->SetName(settings::Info(option).key);
    // The arrows pass wrap as false and stop at the ends; a click on the row itself goes through
    // Activate, which lets toggles and quality wrap.
    if (engine::Button* less = ButtonOf(*row, "Less")) less->AddListener([this, option] { StepOption(option, -1, false); });
    if (engine::Button* more = ButtonOf(*row, "More")) more->AddListener([this, option] { StepOption(option, 1, false); });
    rows_.push_back({Kind::Option, "", option, row, RowColor});
  }
  for (auto [kind, button] : {std::pair{Kind::Reset, ResetButton.Get()}, std::pair{Kind::Back, BackButton.Get()}}) {
    if (!button) continue;
    // The button's own colour is kept as its unfocused colour, so Refresh can restore it.
    auto* image = button->gameObject().GetComponent<engine::Image>();
    rows_.push_back({kind, "", {}, &button->gameObject(), image ? image->color : RowColor});
  }
  // Runs after all rows are in place, since each listener keeps its row's index. Reordering or
  // removing rows later would make clicks act on the wrong one.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (engine::Button* b = ButtonOf(*rows_[i].object.Get()))
      b->AddListener([this, i] {
        focus_ = static_cast<int>(i);
        Activate(focus_);
      });
}

engine::GameObject* SettingsPanel::AddRow(engine::GameObject& original, int index) {
  // The copy goes under the template's parent, or to no parent if the template has none.
  engine::GameObject* row = world().Instantiate(original, original.transform().Parent()
                                                              ? &original.transform().Parent()->gameObject()
                                                              : nullptr);
  if (auto* rect = row->GetComponent<engine::RectTransform>()) {
    // Lowering both offsets by the same amount moves the row without changing its height: with a
    // RowHeight of 40, index 2 sits 80 lower.
    rect->offsetMin.y -= RowHeight * float(index);
    rect->offsetMax.y -= RowHeight * float(index);
  }
  // The template may be inactive in the scene, so the copy is switched on explicitly.
  row->SetActive(true);
  return row;
}

void SettingsPanel::Refresh() {
  const engine::InputBindings& bindings = engine::InputSystem::Of(world()).Bindings();
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    engine::GameObject* object = row.object.Get();
    if (!object) continue;
    if (row.kind == Kind::Control) {
      const engine::Control* c = bindings.Find(row.control);
      SetText(*object, "Name", row.control);
      // A control that is no longer in the bindings, or has no key, shows "-".
      SetText(*object, "Key", KeyLabel(c ? c->key : KeyCode::None));
      SetText(*object, "Pad", KeyLabel(c ? c->pad : KeyCode::None));
    } else if (row.kind == Kind::Option) {
      SetText(*object, "Name", settings::Info(row.option).label);
      SetText(*object, "Value", settings::ValueText(row.option, settings::Get(row.option)));
    }
    if (auto* image = object->GetComponent<engine::Image>()) {
      const bool focused = static_cast<int>(i) == focus_;
      // Only the focused row can take the capture colour, as a rebind always concerns the row at
      // focus_.
      image->color = !focused ? row.normal : capturing_ ? CaptureColor : FocusColor;
    }
  }
}

// Enter, controller A or a click on a row.
void SettingsPanel::Activate(int index) {
  // Also covers an empty row list, where focus_ is 0 but there is nothing to activate.
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  const Row& row = rows_[static_cast<size_t>(index)];
  switch (row.kind) {
    case Kind::Control:
      capturing_ = true;
      // The press that chose this row may still be down; while unarmed, Update does not take it as
      // the new key.
      armed_ = false;
      SetStatus("Press a key or a controller button for " + row.control + " (Escape keeps it)");
      break;
    case Kind::Option:
      StepOption(row.option, 1, true);
      break;
    case Kind::Reset:
      ResetControls();
      break;
    case Kind::Back:
      CloseSettings();
      // No redraw is needed on closing, because OnEnable refreshes at the next opening.
      return;
  }
  Refresh();
}

void SettingsPanel::StepOption(settings::Option option, int direction, bool wrap) {
  const settings::OptionInfo info = settings::Info(option);
  int value = settings::Get(option) + direction * info.step;
  // A toggle at 1 steps to 2, past its max, and returns to 0. Volume does not wrap: 100 becomes
  // 110 here and Set clamps it back to 100.
  if (wrap && info.wrap && value > info.max) value = info.min;
  settings::Set(world(), option, value);
  Refresh();
}

// The key for the control being rebound: on it, swapped with the control that had it.
void SettingsPanel::Capture(KeyCode key) {
  capturing_ = false;
  // The focus still points at the row being rebound, because Update returns before MoveFocus while
  // capturing.
  const std::string control = rows_[static_cast<size_t>(focus_)].control;
  if (key == KeyCode::Escape) {
    SetStatus(control + " keeps its keys");
    backHeld = true;
    Refresh();
    return;
  }
  engine::InputSystem& input = engine::InputSystem::Of(world());
  // Works on a copy, so a refused key leaves the live bindings untouched.
  engine::InputBindings bindings = input.Bindings();
  const engine::Control* before = bindings.Find(control);
  // Must be read before Rebind changes the copy. If one control is on Q and takes E from another,
  // `old` is Q, the key the other control now has, and the status text names it.
  const KeyCode old = before ? before->In(engine::SlotOf(key)) : KeyCode::None;
  engine::Rebinding r = bindings.Rebind(control, key);
  if (!r.done) {
    SetStatus(KeyLabel(key) + " cannot be used: " + r.problem);
  } else {
    input.SetBindings(bindings);
    engine::SavePlayerBindings(bindings);
    SetStatus(r.swappedWith.empty() ? control + " is on " + KeyLabel(key)
                                    : control + " is on " + KeyLabel(key) + "; it was on " + r.swappedWith +
                                          ", which is now on " + KeyLabel(old));
  }
  Refresh();
}

void SettingsPanel::MoveFocus(int by) {
  const int count = static_cast<int>(rows_.size());
  if (count == 0) return;
  // The remainder of a negative number is negative in C++, so count is added before the second
  // remainder: with 12 rows, -1 from row 0 gives -1, then 11, the last row.
  focus_ = ((focus_ + by) % count + count) % count;
  Refresh();
}

void SettingsPanel::SetStatus(const std::string& text) {
  if (engine::Text* status = Status.Get()) status->SetText(text);
}

// 1. While rebinding: once every key is let go, the next one pressed is the control's.
// 2. Back: Escape or controller B. 3. Confirm: Enter or controller A. 4. Focus up and down.
// 5. Left and right step the focused setting.
void SettingsPanel::Update() {
  engine::InputSystem& input = engine::InputSystem::Of(world());
  if (capturing_) {
    if (!armed_) {
      // Arming needs a frame with nothing held and nothing newly pressed; a key is accepted from
      // the next frame on.
      armed_ = !input.AnyKeyHeld() && input.KeyDownThisFrame() == KeyCode::None;
    } else if (KeyCode key = input.KeyDownThisFrame(); key != KeyCode::None) {
      Capture(key);
    }
    return;
  }
  if (input.GetKeyDown(KeyCode::Escape) || input.GetKeyDown(KeyCode::JoystickButton1)) {
    // Only Escape is carried over, not controller B, because HoldsBackKey watches for the release
    // of Escape alone.
    backHeld = input.GetKeyDown(KeyCode::Escape);
    CloseSettings();
    return;
  }
  if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::JoystickButton0)) Activate(focus_);
  // Up is positive on the axis while row numbers grow downwards, so the sign is flipped.
  if (int step = Pressed(engine::Input::GetAxis("Vertical"), lastVertical_)) MoveFocus(-step);
  if (int step = Pressed(engine::Input::GetAxis("Horizontal"), lastHorizontal_)) {
    // Left and right do nothing on control, reset and back rows; the empty check protects the
    // index when no rows were built.
    if (!rows_.empty() && rows_[static_cast<size_t>(focus_)].kind == Kind::Option)
      StepOption(rows_[static_cast<size_t>(focus_)].option, step, false);
  }
}

}  // namespace game

#include "frontend/back_key.h"

#include <vector>

#include "frontend/settings_panel.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/handle.h"
#include "platform/scene/register.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"

namespace game {

namespace {
std::vector<engine::Ref<BackKey>>& Shown() {
  static std::vector<engine::Ref<BackKey>> shown;
  return shown;
}
uint64_t showings = 0;
int64_t answeredFrame = -1;
// Shown and able to take a click (a dialog hidden by its canvas group is not).
bool Answers(const BackKey& key) {
  if (!key.IsActiveAndEnabled()) return false;
  const engine::Button* button = key.GetComponent<engine::Button>();
  return button && button->IsInteractable();
}
}  // namespace

bool BackKey::Pressed() {
  return engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::JoystickButton1);
}

bool BackKey::AnsweredThisFrame() { return answeredFrame == engine::Time::FrameCount(); }

bool BackKey::AnyShown() {
  for (const engine::Ref<BackKey>& key : Shown())
    if (key && Answers(*key)) return true;
  return false;
}

void BackKey::OnEnable() {
  shownAt_ = ++showings;
  std::erase_if(Shown(), [this](const engine::Ref<BackKey>& key) { return !key || key.Get() == this; });
  Shown().emplace_back(this);
}

void BackKey::OnDisable() {
  shownAt_ = 0;
  std::erase_if(Shown(), [this](const engine::Ref<BackKey>& key) { return !key || key.Get() == this; });
}

void BackKey::Update() {
  // 1. A press of this frame, not yet answered, not the settings panel's.
  if (!Pressed() || answeredFrame == engine::Time::FrameCount() || SettingsPanel::HoldsBackKey()) return;
  // 2. Only the one shown last answers.
  if (!Answers(*this)) return;
  for (const engine::Ref<BackKey>& key : Shown())
    if (key && Answers(*key) && key->shownAt_ > shownAt_) return;
  answeredFrame = engine::Time::FrameCount();
  if (engine::Button* button = GetComponent<engine::Button>()) button->Click();
}

ENGINE_REGISTER(BackKey);

}  // namespace game

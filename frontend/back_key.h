#pragma once
// The way back from a screen, or out of a dialog, by Escape or a controller's B: on the object
// of the screen's back button (or of the dialog's close or "no" button), a press clicks that
// button exactly as a tap would (nothing while it is not interactable or not shown). With
// several shown, only the one shown last answers, once per press: the dialog on top of the
// screen closes, the screen under it stays. A dialog hidden by its canvas group is not shown. None answers while the settings panel holds the key
// (it goes back on its own).
#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace game {

class BackKey final : public engine::Behaviour {
  ENGINE_TYPE(BackKey, engine::Behaviour)
 public:
  // Whether a back button or dialog is shown (a screen's own back key then waits for it).
  static bool AnyShown();
  // Whether Escape or the controller's B went down this frame.
  static bool Pressed();
  // Whether a back button took this frame's press.
  static bool AnsweredThisFrame();

  static void Describe(engine::TypeBuilder<BackKey>&) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  uint64_t shownAt_ = 0;  // the order of showing; 0 while not shown
};

}  // namespace game

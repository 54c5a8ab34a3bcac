#pragma once
// A keyboard or game-controller shortcut of an on-screen button: when the named input goes down
// (through the desktop mapping, "Punch" say), the button on the same object is clicked, exactly
// as a tap would click it (nothing happens while it is not interactable or not shown).
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

class ButtonShortcut final : public Behaviour {
  ENGINE_TYPE(ButtonShortcut, Behaviour)
 public:
  std::string input;  // a named button of the input mapping

  static void Describe(TypeBuilder<ButtonShortcut>& t) { t.Field("input", &ButtonShortcut::input); }

 protected:
  void Update() override;
};

}  // namespace engine

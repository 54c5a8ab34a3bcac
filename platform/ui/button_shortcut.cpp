/*
 * Update turns a press of the named input into Button::Click, whose own check decides whether
 * handlers run.
 */
#include "platform/ui/button_shortcut.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace engine {

ENGINE_REGISTER(ButtonShortcut);

void ButtonShortcut::Update() {
  if (input.empty() || !Input::GetButtonDown(input)) return;
  if (Button* button = GetComponent<Button>()) button->Click();
}

}  // namespace engine

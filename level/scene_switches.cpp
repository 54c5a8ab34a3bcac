/*
 * Switches scene objects and character controls on or off, resolving each reference at the moment
 * of the call.
 */
#include "level/scene_switches.h"

namespace game {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void ShowControls(const Player_Attributes& slot, bool shown) {
  // isCanvasGroup wins when both flags are set, even if its group reference is empty.
  if (slot.isCanvasGroup) {
    if (engine::CanvasGroup* group = slot._PlayerControlsGroup.Get()) {
      group->Show(shown);
    }
  } else if (slot.isGameObject) {
    SetActive(slot._PlayerControlsObject, shown);
  }
}

}  // namespace game

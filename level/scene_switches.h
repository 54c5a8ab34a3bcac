#pragma once
// Showing and hiding what the level controller is given in the scene content. A reference the
// content left empty is simply skipped.
#include "level/player_attributes.h"
#include "platform/scene/game_object.h"

namespace game {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

// A character slot's on-screen controls: a canvas group fully opaque, interactable and blocking
// touches (or transparent, inert and letting touches through), else the controls object
// activated (or deactivated).
void ShowControls(const Player_Attributes& slot, bool shown);

}  // namespace game

#pragma once
// An attack button's cool-down: the button becomes interactable again after `seconds` of game
// time.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"

namespace game {

void StartButtonCooldown(engine::Behaviour& requester, float seconds, engine::Ref<engine::Button> button);

}  // namespace game

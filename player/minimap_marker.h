#pragma once
// An enemy's marker on the minimap, hidden when the enemy dies.
#include "platform/scene/game_object.h"

namespace game {

// Hides the minimap marker on `enemy`'s own object; an object without one is left alone.
void HideMinimapMarker(engine::GameObject& enemy);

}  // namespace game

/*
 * Wraps the minimap package's marker component, so callers need only the game's own header.
 */
#include "player/minimap_marker.h"

#include "platform/packages/minimap/minimap_marker.h"

namespace game {

void HideMinimapMarker(engine::GameObject& enemy) {
  if (auto* marker = enemy.GetComponent<engine::MinimapMarker>()) marker->Hide();
}

}  // namespace game

#include "player/minimap_marker.h"

namespace game {

namespace {
constexpr const char* kMarkerName = "Minimap Marker";
}  // namespace

void HideMinimapMarker(engine::GameObject& enemy) {
  for (engine::GameObject* child : enemy.Children())
    if (child->Name() == kMarkerName) child->SetActive(false);
}

}  // namespace game

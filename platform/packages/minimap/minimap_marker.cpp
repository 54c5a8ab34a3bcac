#include "platform/packages/minimap/minimap_marker.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace engine {
ENGINE_REGISTER(MinimapMarker);

void MinimapMarker::OnEnable() { world().Registry<MinimapMarkers>().on.push_back(this); }

// Also when the marker or its object is destroyed: a live component is turned off first.
void MinimapMarker::OnDisable() {
  if (MinimapMarkers* markers = world().FindRegistry<MinimapMarkers>()) std::erase(markers->on, this);
}
}  // namespace engine

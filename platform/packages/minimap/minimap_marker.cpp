#include "platform/packages/minimap/minimap_marker.h"

namespace engine {
ENGINE_REGISTER(MinimapMarker);
}  // namespace engine

/*
 * Merges the boxes of the active, enabled renderers on an object and below it, collecting them
 * anew on each call.
 */
#include "platform/packages/camera_bumper/visual_bounds.h"

#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"

namespace engine {

bool VisualBounds::HasRenderers() const {
  for (const Renderer* r : gameObject().GetComponentsInChildren<Renderer>())
    if (r->IsActiveAndEnabled()) return true;
  return false;
}

Aabb VisualBounds::WorldBounds() const {
  const Vector3 at = gameObject().transform().Position();
  Aabb box{at, at};
  // The first box replaces the starting point instead of joining it: a renderer spanning x 5 to 6
  // under an object at 0 gives 5 to 6.
  bool first = true;
  for (const Renderer* r : gameObject().GetComponentsInChildren<Renderer>()) {
    if (!r->IsActiveAndEnabled()) continue;
    const Aabb b = r->WorldBounds();
    box = first ? b : Aabb{glm::min(box.min, b.min), glm::max(box.max, b.max)};
    first = false;
  }
  return box;
}

ENGINE_REGISTER(VisualBounds);

}  // namespace engine

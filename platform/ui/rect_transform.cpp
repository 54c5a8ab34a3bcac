/*
 * Turns anchors and offsets into a rectangle: default fields in a 400 x 300 parent at 0,0 give
 * 150,100, sized 100 x 100.
 */
#include "platform/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER(RectTransform);

Rect RectTransform::Place(const Rect& parent) const {
  Vector2 size(parent.width, parent.height);
  Vector2 lo = parent.Min() + size * anchorMin + offsetMin;
  Vector2 hi = parent.Min() + size * anchorMax + offsetMax;
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine

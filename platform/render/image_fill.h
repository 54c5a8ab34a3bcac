#pragma once
// The shape a filled image shows: the part `amount` (0..1) of its rectangle, cut as the fill
// method says, as a fan of points with their picture coordinates. Origins: horizontal 0 left /
// 1 right; vertical 0 bottom / 1 top; radial 90 the corner 0 lower left, 1 upper left, 2 upper
// right, 3 lower right; radial 180 the edge 0 bottom, 1 left, 2 top, 3 right; radial 360 the
// direction 0 down, 1 left, 2 up, 3 right. Radial fills sweep clockwise from their origin.
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine {

struct FillPoint {
  Vector2 position;  // pixels from the lower left corner of the screen
  Vector2 uv;        // 0..1 across the picture, from its lower left corner
};

// A convex polygon (for horizontal and vertical fills) or a fan whose first point is its centre
// (radial fills). Empty when nothing shows.
std::vector<FillPoint> FillShape(const Rect& rect, FillMethod method, int origin, float amount);

}  // namespace engine

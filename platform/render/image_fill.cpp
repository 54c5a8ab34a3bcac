/*
 * Cuts a rectangle down to the part a partly filled picture shows. FillShape turns method and
 * origin into either a four-point box or a centre, start angle and sweep for Radial. Radial works
 * in unit-square coordinates, asks Edge where each angle meets the border, and At maps the results
 * to pixels while keeping the unit coordinates as uv.
 */
#include "platform/render/image_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

FillPoint At(const Rect& r, Vector2 uv) { return {{r.x + uv.x * r.width, r.y + uv.y * r.height}, uv}; }

// Where the ray from `centre` (in uv units) at `angle` (radians, 0 along +x, counter-clockwise)
// leaves the unit square.
Vector2 Edge(Vector2 centre, float angle) {
  Vector2 d(std::cos(angle), std::sin(angle));
  float t = 1e9f;
  // The nearest side ahead stops the ray: from (0.5, 0.5) at angle 0, t is 0.5 and the exit (1,
  // 0.5). The 1e-6 margin serves centres on the border: cos(pi / 2) is not exactly zero in floats,
  // and dividing by it could give t = 0, dropping the point onto the centre.
  if (d.x > 1e-6f) t = std::min(t, (1 - centre.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - centre.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
  return glm::clamp(centre + d * t, Vector2(0), Vector2(1));
}

std::vector<FillPoint> Radial(const Rect& r, Vector2 centre, float start, float sweep, float amount) {
  // Angles from the start, clockwise, with the square's corners added so the edge stays straight.
  std::vector<float> angles;
  const float end = start - sweep * amount;
  // Steps of at most about 5 degrees.
  const int steps = std::max(2, int(std::ceil(sweep * amount / (math::kPi / 36))));
  for (int i = 0; i <= steps; ++i) angles.push_back(start + (end - start) * i / steps);
  for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
    Vector2 d = corner - centre;
    // The centre itself has no direction.
    if (glm::dot(d, d) < 1e-8f) continue;
    float a = std::atan2(d.y, d.x);
    for (float k = -2; k <= 2; ++k) {  // the same direction, unwound into [end, start]
      // With start -pi/2 and a full sweep, the corner at pi/4 fits only as -7pi/4, at k = -1.
      float unwound = a + k * 2 * math::kPi;
      if (unwound < start && unwound > end) angles.push_back(unwound);
    }
  }
  std::sort(angles.begin(), angles.end(), std::greater<float>());
  std::vector<FillPoint> fan = {At(r, centre)};
  for (float a : angles) fan.push_back(At(r, Edge(centre, a)));
  return fan;
}

}  // namespace

std::vector<FillPoint> FillShape(const Rect& r, FillMethod method, int origin, float amount) {
  amount = math::Clamp01(amount);
  if (amount <= 0) return {};
  const float pi = math::kPi;
  // Keeps the table lookups below in range.
  origin = std::clamp(origin, 0, 3);
  switch (method) {
    case FillMethod::Horizontal: {
      // Origin 1 with amount 0.25 spans 0.75 to 1.
      float a = origin == 1 ? 1 - amount : 0, b = origin == 1 ? 1 : amount;
      return {At(r, {a, 0}), At(r, {b, 0}), At(r, {b, 1}), At(r, {a, 1})};
    }
    case FillMethod::Vertical: {
      float a = origin == 1 ? 1 - amount : 0, b = origin == 1 ? 1 : amount;
      return {At(r, {0, a}), At(r, {1, a}), At(r, {1, b}), At(r, {0, b})};
    }
    case FillMethod::Radial90: {
      const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      const float starts[] = {pi / 2, 0, -pi / 2, pi};  // along the corner's edge, sweeping inwards
      return Radial(r, corners[origin], starts[origin], pi / 2, amount);
    }
    case FillMethod::Radial180: {
      const Vector2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      const float starts[] = {pi, pi / 2, 0, -pi / 2};
      return Radial(r, edges[origin], starts[origin], pi, amount);
    }
    case FillMethod::Radial360: {
      const float starts[] = {-pi / 2, pi, pi / 2, 0};
      return Radial(r, {0.5f, 0.5f}, starts[origin], 2 * pi, amount);
    }
  }
  return {};
}

}  // namespace engine

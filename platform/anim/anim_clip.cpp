#include "platform/anim/anim_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The slope at key i for smooth curves: through its neighbours (Catmull-Rom on uneven times);
// flat at the ends unless the curve wraps round a loop.
Vector3 Tangent(const ClipCurve& c, size_t i) {
  const auto& k = c.keys;
  size_t n = k.size();
  if (n < 2) return Vector3(0);
  if (i > 0 && i + 1 < n) return (k[i + 1].value - k[i - 1].value) / (k[i + 1].time - k[i - 1].time);
  if (!c.wraps || n < 3) return Vector3(0);
  // Across the loop: the key before the last stands before the first, the second after the last.
  Vector3 prev = k[n - 2].value, next = k[1].value;
  float dt = (k[1].time - k[0].time) + (k[n - 1].time - k[n - 2].time);
  return (next - prev) / dt;
}

}  // namespace

Vector3 ClipCurve::Sample(float seconds) const {
  if (keys.empty()) return Vector3(0);
  if (seconds <= keys.front().time) return keys.front().value;
  if (seconds >= keys.back().time) return keys.back().value;
  auto upper = std::upper_bound(keys.begin(), keys.end(), seconds,
                                [](float t, const ClipKey& k) { return t < k.time; });
  size_t b = static_cast<size_t>(upper - keys.begin());
  size_t a = b - 1;
  float span = keys[b].time - keys[a].time;
  float u = span > 0 ? (seconds - keys[a].time) / span : 1.0f;
  if (interpolation == CurveInterpolation::Linear) return keys[a].value + (keys[b].value - keys[a].value) * u;
  // Cubic Hermite between the two keys.
  float u2 = u * u, u3 = u2 * u;
  float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  return h00 * keys[a].value + h10 * span * Tangent(*this, a) + h01 * keys[b].value + h11 * span * Tangent(*this, b);
}

RootDelta AnimClip::RootDisplacement(float n0, float n1) const {
  RootDelta d;
  if (!loop) {
    n0 = math::Clamp01(n0);
    n1 = math::Clamp01(n1);
  }
  if (rootCurve && !rootCurve->keys.empty()) {
    // Travel up to normalised time n: whole passes of the curve, then the part of this pass.
    Vector3 start = rootCurve->Sample(0), end = rootCurve->Sample(length);
    auto travel = [&](float n) {
      float passes = std::floor(n);
      float within = (n - passes) * length;
      if (!loop) passes = 0, within = n * length;
      return passes * (end - start) + rootCurve->Sample(within) - start;
    };
    d.move = travel(n1) - travel(n0);
  } else {
    d.move = rootVelocity * ((n1 - n0) * length);
  }
  d.turn = rootTurn * ((n1 - n0) * length);
  return d;
}

}  // namespace engine

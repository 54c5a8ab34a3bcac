/*
 * Maps a progress to an eased share by running the chosen tweeny curve from 0 to 1, so callers can
 * scale the result to their own range.
 */
#include "platform/packages/tween/ease.h"

#include <algorithm>

#include <tweeny/tweeny.h>

namespace engine {

float Eased(Ease ease, float progress) {
  // Progress is clamped but the result is not: the back and elastic curves overshoot, so a share
  // may leave 0..1 on the way.
  const float p = std::clamp(progress, 0.0f, 1.0f);
  if (p >= 1.0f) return 1.0f;  // every curve ends exactly at its target
  using e = tweeny::easing;
  switch (ease) {
    case Ease::Linear: return e::linear.run(p, 0.0f, 1.0f);
    case Ease::QuadraticIn: return e::quadraticIn.run(p, 0.0f, 1.0f);
    case Ease::QuadraticOut: return e::quadraticOut.run(p, 0.0f, 1.0f);
    case Ease::QuadraticInOut: return e::quadraticInOut.run(p, 0.0f, 1.0f);
    case Ease::CubicIn: return e::cubicIn.run(p, 0.0f, 1.0f);
    case Ease::CubicOut: return e::cubicOut.run(p, 0.0f, 1.0f);
    case Ease::CubicInOut: return e::cubicInOut.run(p, 0.0f, 1.0f);
    case Ease::SineIn: return e::sinusoidalIn.run(p, 0.0f, 1.0f);
    case Ease::SineOut: return e::sinusoidalOut.run(p, 0.0f, 1.0f);
    case Ease::SineInOut: return e::sinusoidalInOut.run(p, 0.0f, 1.0f);
    case Ease::BackIn: return e::backIn.run(p, 0.0f, 1.0f);
    case Ease::BackOut: return e::backOut.run(p, 0.0f, 1.0f);
    case Ease::ElasticOut: return e::elasticOut.run(p, 0.0f, 1.0f);
    case Ease::BounceIn: return e::bounceIn.run(p, 0.0f, 1.0f);
    case Ease::BounceOut: return e::bounceOut.run(p, 0.0f, 1.0f);
    case Ease::BounceInOut: return e::bounceInOut.run(p, 0.0f, 1.0f);
  }
  // Reached only by a value outside the enum, which then moves linearly.
  return p;
}

}  // namespace engine

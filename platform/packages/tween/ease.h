#pragma once
// Easing curves of tweens, named so that content can pick one ("BounceOut").
#include "platform/scene/field_traits.h"

namespace engine {

enum class Ease {
  Linear,
  QuadraticIn,
  QuadraticOut,
  QuadraticInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  SineIn,
  SineOut,
  SineInOut,
  BackIn,
  BackOut,
  ElasticOut,
  BounceIn,
  BounceOut,
  BounceInOut,
};
ENGINE_ENUM_NAMES(Ease, "Linear", "QuadraticIn", "QuadraticOut", "QuadraticInOut", "CubicIn", "CubicOut",
                  "CubicInOut", "SineIn", "SineOut", "SineInOut", "BackIn", "BackOut", "ElasticOut", "BounceIn",
                  "BounceOut", "BounceInOut")

// The eased share of the way at `progress` (0..1, clamped): 0 at the start, 1 at the end.
float Eased(Ease ease, float progress);

}  // namespace engine

#pragma once
// An animation clip: keyframed curves that move named child nodes of the animated object, the
// clip's root displacement, and events at normalised times. Clips are content files
// (anim_clip_file.h); graphs name them from their states, and tests build them in code.
//
// A curve animates one property of one node: its local position, its local rotation (keys in
// Euler degrees, so a wheel can turn through 360 and more) or its local scale. Between keys the
// value runs straight (linear) or eases along a curve through its neighbours (smooth); before the
// first key it holds the first value and after the last key the last one.
//
// Root motion: a clip moves its object either at a constant local velocity (with a turn rate about
// the up axis) or along a root curve of local positions; the displacement between two normalised
// times is what the animator hands on. A looping clip repeats its root curve's travel every pass.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/arg.h"
#include "platform/scene/field_traits.h"

namespace engine {

enum class CurveProperty { Position, Rotation, Scale };
ENGINE_ENUM_NAMES(CurveProperty, "position", "rotation", "scale")

enum class CurveInterpolation { Linear, Smooth };
ENGINE_ENUM_NAMES(CurveInterpolation, "linear", "smooth")

// At normalised time `time` (0..1) of each pass of the clip, the operation is called by name on
// the components of the animator's object, or of its nearest ancestor that has it (see
// Animator::EventReceiver).
struct AnimEvent {
  float time = 0;
  std::string operation;
  Arg arg;
};

struct ClipKey {
  float time = 0;  // seconds from the clip's start
  Vector3 value{0};
};

struct ClipCurve {
  std::string path;  // of the node below the animated object ("Body/Left Arm"); "" is the object
  CurveProperty property = CurveProperty::Position;
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  std::vector<ClipKey> keys;  // in time order
  bool wraps = false;         // smooth tangents at the ends look across the loop

  Vector3 Sample(float seconds) const;
};

struct RootDelta {
  Vector3 move{0};  // local units
  float turn = 0;   // degrees about the up axis
};

struct AnimClip {
  std::string name;
  float length = 1;  // seconds at speed 1
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<AnimEvent> events;
  Vector3 rootVelocity{0};  // local units per second
  float rootTurn = 0;       // degrees per second
  std::optional<ClipCurve> rootCurve;  // local positions; replaces rootVelocity when present

  // The root displacement from normalised time n0 to n1 (n1 >= n0; past 1 is a later pass of a
  // looping clip, and a clip that does not loop stands still at its end).
  RootDelta RootDisplacement(float n0, float n1) const;
};

}  // namespace engine

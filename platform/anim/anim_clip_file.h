#pragma once
// Animation clips as content files (JSON), usually "anim/clips/<Character>/<Name>.json":
//
// {"length": 1.0, "loop": true,
//  "curves": [{"path": "Hips/Left Leg", "property": "rotation", "interpolation": "smooth",
//              "keys": [[0, [25, 0, 0]], [0.5, [-25, 0, 0]], [1, [25, 0, 0]]]},
//             {"path": "Hips", "property": "position", "keys": [{"time": 0, "value": [0, 1, 0]}]}],
//  "events": [{"time": 0.25, "operation": "RightFoot"}, {"time": 0.75, "operation": "LeftFoot"}],
//  "rootVelocity": [0, 0, 1.5], "rootTurn": 0,
//  "rootCurve": {"interpolation": "linear", "keys": [[0, [0, 0, 0]], [1, [0, 0, 1.5]]]}}
//
// Key times are seconds; "length" defaults to the last key's time. Properties: "position",
// "rotation" (Euler degrees), "scale"; interpolations "linear" (the default) and "smooth".
// Every problem is logged with the clip's path and the item, and the item is left out.
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/anim_clip.h"

namespace engine {

class AnimClipFile {
 public:
  static std::shared_ptr<const AnimClip> Parse(const std::string& text, const std::string& source);
  // The clip at a content path (".json" may be left out), read once and kept; null (and a
  // problem) when there is none.
  static std::shared_ptr<const AnimClip> Load(std::string_view path);
  static void ClearCache();
};

}  // namespace engine

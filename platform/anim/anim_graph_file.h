#pragma once
// Animation graphs as content files (JSON), usually "anim/<Name>.json" in the content folder:
//
// {"parameters": [{"name": "Forward", "type": "float", "default": 0},
//                 {"name": "Punch", "type": "trigger"}],
//  "layers": [{"name": "Base Layer", "entry": "Grounded", "ikPass": true,
//    "states": [{"name": "Grounded", "length": 1.2, "loop": true, "speed": 1,
//                "rootVelocity": [0, 0, 1.5], "rootTurn": 0,
//                "events": [{"time": 0.25, "operation": "RightFoot"},
//                           {"time": 0.75, "operation": "LeftFoot"}],
//                "behaviours": [{"type": "AIAttackBehaviour", "fields": {"DamageAmount": 30}}]},
//               {"name": "Punch", "clip": "anim/clips/Robot/Punch"},
//               {"name": "Move", "blend": {"kind": "blend2D", "parameter": "Turn", "parameterY": "Forward",
//                  "clips": [{"clip": "anim/clips/Robot/Idle", "position": [0, 0]},
//                            {"clip": "anim/clips/Robot/Walk", "position": [0, 0.5], "timeScale": 1}]}},
//               {"name": "Strafe", "blend": {"kind": "blend1D", "parameter": "Forward",
//                  "clips": [{"clip": "anim/clips/Robot/Walk", "threshold": 0}, ...]}}],
//    "transitions": [{"from": "Any State", "to": "Punch", "duration": 0.1,
//                     "conditions": [{"parameter": "Punch"}]},
//                    {"from": "Punch", "to": "Grounded", "exitTime": 0.9, "duration": 0.2,
//                     "interruption": "nextState"}]},
//             {"name": "Upper Body", "weight": 1, "mask": ["Hips/Spine"], "states": [...]}]}
//
// A state plays a clip ("clip", a content path, see anim_clip_file.h), a blend of clips
// ("blend"), or is timed by its own "length" (then "rootVelocity" and "events" are its own).
// Condition modes: "if" (the default), "ifNot", "greater", "less", "equals", "notEqual", with a
// "threshold". A transition has an exit time when "exitTime" is given. Every problem is logged
// with the graph's name and the item, and the item is left out; the rest of the graph loads.
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/anim_graph.h"

namespace engine {

class AnimGraphFile {
 public:
  // The graph in `text`; null (and an error) when the text is not a JSON object.
  static std::shared_ptr<const AnimGraph> Parse(const std::string& text, const std::string& source);
  // The graph at a content path (".json" may be left out), read once and kept; null (and an
  // error) when there is none.
  static std::shared_ptr<const AnimGraph> Load(std::string_view path);
  static void ClearCache();
};

}  // namespace engine

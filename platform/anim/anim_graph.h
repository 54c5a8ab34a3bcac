#pragma once
// An animation graph as data: parameters, layers of states, transitions and events. Graphs are
// content files (anim_graph_file.h) and tests build them in code; an Animator plays one.
//
// Times: a state's clip lasts `length` seconds at speed 1; its normalised time runs from 0 to 1
// over one pass of the clip and keeps counting past 1 (1.5 is half-way through the second loop).
//
// What a state plays (its motion): nothing but its own length, root velocity and events (a timed
// state), one clip, or a blend of clips by parameters:
//   1D blend  one float parameter; clips at thresholds; the two clips around the value share the
//             weight linearly (below the lowest or above the highest, that clip alone)
//   2D blend  two float parameters; clips at positions; weights by gradient bands (each clip's
//             weight falls from 1 at its position to 0 at every other clip's), normalised
// The clips of a blend play in step: one normalised time, a length that is the weighted mean of
// theirs. Their poses and root displacements mix with the weights; events come from the clip
// that weighs most (so a walk-run blend steps once per foot contact).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/core/math.h"
#include "platform/scene/arg.h"
#include "platform/scene/field_traits.h"

namespace engine {

class StateBehaviour;

enum class AnimParameterType { Float, Int, Bool, Trigger };
ENGINE_ENUM_NAMES(AnimParameterType, "float", "int", "bool", "trigger")

struct AnimParameter {
  std::string name;
  AnimParameterType type = AnimParameterType::Float;
  float defaultValue = 0;  // a bool or trigger default is 0 or 1; an int default is whole
};

// If: a bool or trigger is set (a float or int is not 0). IfNot: the opposite.
// Greater / Less: a float or int against the threshold. Equals / NotEqual: an int (or a float).
enum class TransitionInterruption { None, NextState };
ENGINE_ENUM_NAMES(TransitionInterruption, "none", "nextState")

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ENGINE_ENUM_NAMES(ConditionMode, "if", "ifNot", "greater", "less", "equals", "notEqual")

struct AnimCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimTransition {
  std::string to;
  std::vector<AnimCondition> conditions;  // all must hold; triggers among them are consumed
  // With an exit time the transition waits until the source state's normalised time reaches it
  // (in a looping state with an exit time below 1: at that point of any loop).
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;  // blend in seconds; 0 switches at once
  bool canTransitionToSelf = false;  // any-state transitions only
  // While this transition blends, whether a transition of the state being entered may cut in:
  // the state being left is then left at once (its exit callbacks run) and the new blend starts
  // from the entered state.
  TransitionInterruption interruption = TransitionInterruption::None;
};

// A state behaviour made for each animator that plays the graph (state_behaviour.h).
struct StateBehaviourEntry {
  std::string type;
  std::function<std::unique_ptr<StateBehaviour>()> create;
};

enum class MotionKind { None, Clip, Blend1D, Blend2D };
ENGINE_ENUM_NAMES(MotionKind, "none", "clip", "blend1D", "blend2D")

struct BlendChild {
  std::shared_ptr<const AnimClip> clip;
  float threshold = 0;     // 1D
  Vector2 position{0};     // 2D
  float timeScale = 1;
};

struct AnimMotion {
  MotionKind kind = MotionKind::None;
  std::string parameter;   // 1D and 2D (x)
  std::string parameterY;  // 2D
  std::vector<BlendChild> children;  // a clip motion has one

  // The weight of each child for the parameter values (x, y); they add up to 1.
  void Weights(float x, float y, std::vector<float>& out) const;
};

struct AnimState {
  std::string name;
  AnimMotion motion;  // when none, the fields below describe a timed state
  float length = 1;  // seconds
  bool loop = false;
  float speed = 1;
  Vector3 rootVelocity{0};  // root motion: local units per second at speed 1
  float rootTurn = 0;       // root motion: degrees per second about the object's up axis
  std::vector<AnimEvent> events;
  std::vector<StateBehaviourEntry> behaviours;
  std::vector<AnimTransition> transitions;
};

struct AnimLayer {
  std::string name;
  std::string entry;     // the state a fresh animator starts in (the first state when empty)
  bool ikPass = false;   // components get OnAnimatorIK for this layer
  // Layers above the first lay their poses over the ones below, by their weight (settable at run
  // time) and only on the nodes of their mask: subtrees named by path ("Body/Chest"); an empty
  // mask is the whole object.
  float weight = 1;
  std::vector<std::string> mask;
  std::vector<AnimState> states;
  std::vector<AnimTransition> anyState;  // checked before the current state's own

  int FindState(std::string_view name) const;  // -1 when absent
  int EntryIndex() const;
};

struct AnimGraph {
  std::string name;
  std::vector<AnimParameter> parameters;
  std::vector<AnimLayer> layers;

  int FindParameter(std::string_view name) const;  // -1 when absent
};

}  // namespace engine

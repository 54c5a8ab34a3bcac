#pragma once
// An animation graph as data: parameters, layers of states, transitions and events. Graphs are
// content files (anim_graph_file.h) and tests build them in code; an Animator plays one.
//
// Times: a state's clip lasts `length` seconds at speed 1; its normalised time runs from 0 to 1
// over one pass of the clip and keeps counting past 1 (1.5 is half-way through the second loop).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
};

// At normalised time `time` (0..1) of each pass of the clip, the operation is called by name on
// the components of the animator's object.
struct AnimEvent {
  float time = 0;
  std::string operation;
  Arg arg;
};

// A state behaviour made for each animator that plays the graph (state_behaviour.h).
struct StateBehaviourEntry {
  std::string type;
  std::function<std::unique_ptr<StateBehaviour>()> create;
};

struct AnimState {
  std::string name;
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

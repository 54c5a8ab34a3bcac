#pragma once
// The animation graph player of a scene object. The animation system steps every enabled
// animator once per frame, after the updates, routines and delayed calls (world.h), with the
// frame's scaled time. One step, per layer:
//   1. a state not yet entered is entered (its behaviours' OnStateEnter)
//   2. the playing clips advance by time x animator speed x state speed / clip length
//   3. events whose normalised time was passed fire, once per pass of the clip (EventReceiver)
//   4. state behaviours get OnStateUpdate
//   5. a finished blend ends: the source state is left (OnStateExit)
//   6. outside a blend, the first transition that holds (any-state ones first) starts; its
//      triggers are consumed; without a blend the old state is left and the new one entered at
//      once, with one the new state is entered now and the old one left when the blend ends
// While a transition that may be interrupted blends, step 6 also looks at the transitions of the
// state being entered: the first that holds leaves the source state at once (its exit callbacks
// run) and starts a new blend from the entered state.
// Then, after every layer:
//   7. the pose: each layer samples the clips of its states with their blend and transition
//      weights; the first layer sets the animated nodes (nodes a clip of the graph animates, back
//      to their rest placement where no playing clip moves them), each layer above lays its pose
//      over the nodes of its mask by its weight; the nodes' local transforms are written
//   8. the root displacement of the step (from the first layer's clips, weighted the same way
//      and scaled by the playback speed) goes to the components that take it
//      (AnimatorMoveReceiver), else, with root motion on, to the object
//   9. the IK pass: components set goals (AnimatorIkReceiver), then every IK chain whose goal has
//      a weight is solved (two_bone_ik.h)
// While a blend runs the current state is still the source and the next one the target.
//
// When its object is deactivated (or the animator disabled) and activated again, the animator
// starts over: every layer in its entry state and every parameter at its default.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/anim_graph.h"
#include "platform/anim/state_behaviour.h"
#include "platform/scene/call_list.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

ENGINE_ENUM_NAMES(AvatarIKGoal, "LeftFoot", "RightFoot", "LeftHand", "RightHand")

// A limb the IK pass can bend: node paths below the animated object, from the upper bone to the
// end node, and a node whose position the middle joint bends towards (none: it keeps its plane).
struct IkChain {
  ENGINE_RECORD(IkChain)
  AvatarIKGoal goal = AvatarIKGoal::LeftHand;
  std::string upper;
  std::string middle;
  std::string end;
  std::string hint;
  static void Describe(TypeBuilder<IkChain>& t) {
    t.Field("goal", &IkChain::goal);
    t.Field("upper", &IkChain::upper);
    t.Field("middle", &IkChain::middle);
    t.Field("end", &IkChain::end);
    t.Field("hint", &IkChain::hint);
  }
};

struct IkGoal {
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  float positionWeight = 0;
  float rotationWeight = 0;
};

class Animator final : public Component {
  ENGINE_TYPE(Animator, Component)
 public:
  // Content: the graph file (a content path), the root-motion switch, the playback speed, the
  // limbs that IK goals bend, and the events of the graph this object leaves unanswered on
  // purpose (a model shown in a menu has no hit box for the punch's event): they are not sent.
  ResourcePath graph;
  bool applyRootMotion = false;
  float speed = 1;
  std::vector<IkChain> ikChains;
  std::vector<std::string> ignoredEvents;

  static void Describe(TypeBuilder<Animator>& t) {
    t.Field("graph", &Animator::graph);
    t.Field("applyRootMotion", &Animator::applyRootMotion);
    t.Field("speed", &Animator::speed);
    t.Field("ikChains", &Animator::ikChains);
    t.Field("ignoredEvents", &Animator::ignoredEvents);
    t.Check(&Animator::CheckContent);
  }

  Animator();
  ~Animator() override;

  // Plays `g` from its entry states (tests build graphs in code).
  void SetGraph(std::shared_ptr<const AnimGraph> g);
  const AnimGraph* Graph() const { return graph_.get(); }

  // Parameters. Unknown names (or a parameter of another type) are warned about once each.
  void SetFloat(std::string_view name, float value);
  // Critically damped: moves the value towards `value` over about `dampTime` seconds, one step
  // of `deltaTime` per call; it stops exactly at the target.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;  // set and not yet consumed
  bool HasParameter(std::string_view name) const;

  // States. `layer` -1 means the first layer that has the state.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  void CrossFade(std::string_view state, float duration, int layer = -1);
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  AnimStateInfo GetCurrentStateInfo(int layer) const;
  AnimStateInfo GetNextStateInfo(int layer) const;  // the blend's target; empty name otherwise
  bool IsInTransition(int layer) const;
  int GetClipCount(int layer) const;  // clips playing: 2 during a blend, 1 otherwise, 0 without a graph
  // Layer weights: the first layer always counts fully; the others start at their graph weight.
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // clamped to 0..1
  int GetLayerIndex(std::string_view name) const;  // -1 when absent

  float Speed() const { return speed; }
  void SetSpeed(float s) { speed = s; }
  bool ApplyRootMotion() const { return applyRootMotion; }
  void SetApplyRootMotion(bool on) { applyRootMotion = on; }
  // The last step's root displacement, in world space.
  Vector3 DeltaPosition() const { return deltaPosition_; }
  Quaternion DeltaRotation() const { return deltaRotation_; }

  // IK goals, set by components in the IK pass; a renderer's solver reads them.
  void SetIKPosition(AvatarIKGoal goal, Vector3 position);
  void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);  // clamped to 0..1
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  const IkGoal& GetIK(AvatarIKGoal goal) const { return ik_[static_cast<size_t>(goal)]; }

  // An animation event goes to the animated object when one of its components has the
  // operation, else to its nearest ancestor that has one (a model inside its form: the form's
  // controller answers); null when none does.
  GameObject* EventReceiver(std::string_view operation) const;
  // The graph's events that nothing answers (and the object does not ignore), and the ignored
  // ones that something answers, one line each with the state and the event. Told when a graph file meets its object (Awake) and by the content
  // check of the file that places the object; for a graph file that meets its object at run
  // time, at its first step (when whoever made the object this frame has completed it).
  std::vector<std::string> UnansweredEvents() const;
  void CheckContent(FieldReader& problems) const;

  // Entry states, default parameters, no blend.
  void Rebind();
  // One step of `deltaTime` scaled seconds (the animation system calls it).
  void Step(float deltaTime);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    AnimParameterType type = AnimParameterType::Float;
    float value = 0;
    float velocity = 0;  // of damped sets
  };
  struct Clip {
    int state = -1;
    float time = 0;
    float prevTime = 0;
    bool fresh = true;  // not stepped yet: its first step counts events at its start time too
    std::vector<float> weights;  // of the state's blend children, at the last step
  };
  struct LayerPlay {
    Clip current;
    Clip next;  // the blend's target
    bool blending = false;
    bool interruptible = false;  // by a transition of the next state
    float blendElapsed = 0;
    float blendDuration = 0;
    bool entered = false;
    float weight = 1;
  };
  // A node the graph's clips animate, with its placement when the animator found it.
  struct RigNode {
    std::string path;
    Ref<GameObject> object;
    Vector3 restPosition{0};
    Quaternion restRotation{1, 0, 0, 0};
    Vector3 restScale{1};
    bool animates[3] = {false, false, false};  // position, rotation, scale
  };
  struct NodePose {
    Vector3 position{0};
    Quaternion rotation{0, 0, 0, 0};
    Vector3 scale{0};
    float weight[3] = {0, 0, 0};
  };
  struct BoundChain {
    AvatarIKGoal goal;
    Ref<GameObject> upper, middle, end, hint;
  };
  enum class Flow { Go, StopLayer, StopAll };
  class Guard;

  void Bind();
  Param* FindParam(std::string_view name, AnimParameterType type, bool isSet) const;
  void Warn(const std::string& text) const;
  void TellUnansweredEvents();
  int ResolveLayer(std::string_view state, int layer) const;
  AnimStateInfo Info(int layer, const Clip& clip) const;
  const AnimState& StateOf(int layer, const Clip& clip) const;

  Flow StepLayer(int layer, float dt, Vector3& move, float& turn);
  Flow FireEvents(int layer, const Clip& clip);
  Flow UpdateBehaviours(int layer, const Clip& clip);
  Flow Enter(int layer, const Clip& clip);
  Flow Exit(int layer, const Clip& clip);
  const AnimTransition* FindTransition(int layer) const;
  const AnimTransition* FindInterruption(int layer) const;
  bool Holds(const AnimTransition& t, const AnimState& from, const Clip& clip) const;
  Flow Begin(int layer, int target, float normalizedTime, float blend);
  struct ReceiverList {
    std::vector<Component*> move, ik;
    uint64_t version = 0;  // the object's SubtreeVersion when they were looked for
    bool found = false;
  };
  const ReceiverList& Receivers();
  void RootMotion(Vector3 localMove, float turn);
  void IkPass();

  // Blends, clips and the pose (animator_pose.cpp).
  void MotionWeights(const AnimState& s, std::vector<float>& out) const;
  float StateLength(const AnimState& s, const std::vector<float>& weights) const;
  const std::vector<AnimEvent>& EventsOf(const AnimState& s, const Clip& clip) const;
  void BindRig();
  int RigIndex(const std::string& path, CurveProperty property, const std::string& clip);
  void AddClipToPose(int layer, const Clip& clip, float weight);
  void ApplyPose();
  void SolveIkChains();

  // What every step reads comes first, so that a step of many animators touches few cache lines
  // of each; what only binding, IK and warnings use follows.
  std::shared_ptr<const AnimGraph> graph_;
  std::vector<LayerPlay> layers_;
  mutable std::vector<Param> params_;
  uint64_t generation_ = 0;  // rebinds and disables: a running step stops
  uint64_t changes_ = 0;     // state changes: a running layer step stops
  bool behavioursCreated_ = false;
  bool anyStateBehaviours_ = false;  // whether any state of the graph has one
  bool rigBound_ = false;
  bool tellEvents_ = false;  // at the first step
  Vector3 deltaPosition_{0};
  Quaternion deltaRotation_{1, 0, 0, 0};
  std::vector<RigNode> rig_;
  std::vector<BoundChain> chains_;
  ReceiverList receivers_;
  // behaviours_[layer][state]: this animator's instances.
  std::vector<std::vector<std::vector<std::unique_ptr<StateBehaviour>>>> behaviours_;
  std::array<IkGoal, 4> ik_{};
  std::unordered_map<const AnimClip*, std::vector<int>> clipRig_;  // rig node of each curve
  std::vector<std::vector<char>> layerMasks_;                       // [layer][rig node]
  std::vector<NodePose> layerPose_, pose_;                          // scratch of ApplyPose
  std::vector<float> freshWeights_;
  mutable std::set<std::string> warned_;
  bool needsRebind_ = true;
  mutable bool eventsChecked_ = false;  // the content check told its problems: Awake keeps quiet

};

}  // namespace engine

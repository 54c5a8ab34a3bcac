#pragma once
// The animation graph player of a scene object. The animation system steps every enabled
// animator once per frame, after the updates, routines and delayed calls (world.h), with the
// frame's scaled time. One step, per layer:
//   1. a state not yet entered is entered (its behaviours' OnStateEnter)
//   2. the playing clips advance by time x animator speed x state speed / clip length
//   3. events whose normalised time was passed fire, once per pass of the clip
//   4. state behaviours get OnStateUpdate
//   5. a finished blend ends: the source state is left (OnStateExit)
//   6. outside a blend, the first transition that holds (any-state ones first) starts; its
//      triggers are consumed; without a blend the old state is left and the new one entered at
//      once, with one the new state is entered now and the old one left when the blend ends
// then the root displacement of the step (from the base layer's states) goes to the components
// that take it (AnimatorMoveReceiver), else, with root motion on, to the object; then the IK
// pass. While a blend runs the current state is still the source and the next one the target.
//
// When its object is deactivated (or the animator disabled) and activated again, the animator
// starts over: every layer in its entry state and every parameter at its default.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_graph.h"
#include "platform/anim/state_behaviour.h"
#include "platform/scene/call_list.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

struct IkGoal {
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  float positionWeight = 0;
  float rotationWeight = 0;
};

class Animator final : public Component {
  ENGINE_TYPE(Animator, Component)
 public:
  // Content: the graph file (a content path), the root-motion switch and the playback speed.
  ResourcePath graph;
  bool applyRootMotion = false;
  float speed = 1;

  static void Describe(TypeBuilder<Animator>& t) {
    t.Field("graph", &Animator::graph);
    t.Field("applyRootMotion", &Animator::applyRootMotion);
    t.Field("speed", &Animator::speed);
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
  };
  struct LayerPlay {
    Clip current;
    Clip next;  // the blend's target
    bool blending = false;
    float blendElapsed = 0;
    float blendDuration = 0;
    bool entered = false;
  };
  enum class Flow { Go, StopLayer, StopAll };
  class Guard;

  void Bind();
  Param* FindParam(std::string_view name, AnimParameterType type, bool isSet) const;
  void Warn(const std::string& text) const;
  int ResolveLayer(std::string_view state, int layer) const;
  AnimStateInfo Info(int layer, const Clip& clip) const;
  const AnimState& StateOf(int layer, const Clip& clip) const;

  Flow StepLayer(int layer, float dt, Vector3& move, float& turn);
  Flow FireEvents(int layer, const Clip& clip);
  Flow UpdateBehaviours(int layer, const Clip& clip);
  Flow Enter(int layer, const Clip& clip);
  Flow Exit(int layer, const Clip& clip);
  const AnimTransition* FindTransition(int layer) const;
  bool Holds(const AnimTransition& t, const AnimState& from, const Clip& clip) const;
  Flow Begin(int layer, int target, float normalizedTime, float blend);
  void RootMotion(Vector3 localMove, float turn);
  void IkPass();

  std::shared_ptr<const AnimGraph> graph_;
  mutable std::vector<Param> params_;
  std::vector<LayerPlay> layers_;
  // behaviours_[layer][state]: this animator's instances.
  std::vector<std::vector<std::vector<std::unique_ptr<StateBehaviour>>>> behaviours_;
  bool behavioursCreated_ = false;
  Vector3 deltaPosition_{0};
  Quaternion deltaRotation_{1, 0, 0, 0};
  std::array<IkGoal, 4> ik_{};
  mutable std::set<std::string> warned_;
  uint64_t generation_ = 0;  // rebinds and disables: a running step stops
  uint64_t changes_ = 0;     // state changes: a running layer step stops
  bool needsRebind_ = true;
};

}  // namespace engine

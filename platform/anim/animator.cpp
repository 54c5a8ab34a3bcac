/*
 * Plays an animation graph on a scene object: Bind sizes the per-layer data, Rebind puts every
 * layer in its entry state, and Step then moves the layers on, writes the pose, hands out root
 * motion and runs IK. StepLayer drives one layer, and every change of state that Play, CrossFade
 * or a transition asks for goes through Begin. Events and state behaviours call game code that may
 * change the state, swap the graph or disable the animator in the middle of a step. Two counters,
 * generation_ and changes_, record this, and a Guard taken before the calls turns them into a Flow
 * that tells the callers how far to back out.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/anim/anim_graph_file.h"
#include "platform/anim/anim_system.h"
#include "platform/anim/animator_hooks.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

ENGINE_REGISTER(Animator);

namespace {
// A clip entered at time t counts events at t itself as passed in its first step.
constexpr float kJustBefore = 1e-6f;
}  // namespace

// Whether a call out to game code (an event, a state behaviour) changed what the step works on.
class Animator::Guard {
 public:
  // Copies both counters, so a Guard reports just what happens after it is made. Code that raises
  // changes_ itself does so before making its Guard, or it would stop on its own change.
  explicit Guard(const Animator& a) : a_(a), generation_(a.generation_), changes_(a.changes_) {}
  Flow After() const {
    // The generation is compared as well as the enabled flag: an object switched off and on again
    // inside one callback is enabled, yet it has been rebound and the step must not go on.
    if (a_.generation_ != generation_ || !a_.IsActiveAndEnabled()) return Flow::StopAll;
    if (a_.changes_ != changes_) return Flow::StopLayer;
    return Flow::Go;
  }

 private:
  const Animator& a_;
  uint64_t generation_;
  uint64_t changes_;
};

Animator::Animator() = default;
Animator::~Animator() = default;

namespace {

// Walks from the object to the root and returns the nearest object with a live component that has
// the operation, or null after the root. Components already marked destroyed are passed over.
GameObject* ReceiverOf(GameObject& object, std::string_view operation) {
  for (GameObject* o = &object; o; o = o->transform().Parent() ? &o->transform().Parent()->gameObject() : nullptr)
    for (const auto& c : o->Components())
      if (!c->IsDestroyed() && c->GetType().FindOperation(operation)) return o;
  return nullptr;
}

// The events of `graph` that no receiver answers and `ignored` does not name, and those `ignored`
// names that a receiver answers.
std::vector<std::string> UnansweredEventsOf(const AnimGraph& graph, GameObject& object,
                                            const std::vector<std::string>& ignored) {
  std::vector<std::string> out;
  auto look = [&](const AnimState& state, const std::vector<AnimEvent>& events) {
    for (const AnimEvent& e : events) {
      const bool ignore = std::find(ignored.begin(), ignored.end(), e.operation) != ignored.end();
      GameObject* receiver = ReceiverOf(object, e.operation);
      // Two of the four cases are in order: ignored with no receiver, and not ignored with one.
      // Both make the two sides equal and are skipped; the other two yield a line.
      if (ignore == !receiver) continue;
      // An ignored event that something answers would be dropped without a word.
      std::string line = "state \"" + state.name + "\": the animation event \"" + e.operation + "\" " +
                         (ignore ? "is ignored, yet \"" + receiver->Name() + "\" answers it"
                                 : "finds no component of \"" + object.Name() + "\" or its parents with that operation");
      // Two blend children may share a clip, which would give the same line twice for one state.
      if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(std::move(line));
    }
  };
  for (const AnimLayer& layer : graph.layers)
    for (const AnimState& state : layer.states) {
      // A state can have events of its own and also play clips that bring theirs, so both lists
      // are looked at.
      look(state, state.events);
      for (const BlendChild& child : state.motion.children)
        if (child.clip) look(state, child.clip->events);
    }
  return out;
}

}  // namespace

void Animator::Awake() {
  // A graph given by SetGraph before this point is kept, and the file is not loaded.
  if (!graph_ && !graph.Empty()) {
    graph_ = AnimGraphFile::Load(graph.path);
    Bind();
    // Told at the first step, once code that made the object this frame has added its parts.
    tellEvents_ = !eventsChecked_;
  }
}

// A graph file met its object that no content check saw (a copy made at run time): an event
// nothing answers is told now, not only when a clip plays it.
void Animator::TellUnansweredEvents() {
  // Cleared first, so the lines are logged at one step and not at each.
  tellEvents_ = false;
  for (const std::string& line : UnansweredEvents()) Log::Error(graph.path + ": " + gameObject().Path() + ": " + line);
}

GameObject* Animator::EventReceiver(std::string_view operation) const { return ReceiverOf(gameObject(), operation); }

std::vector<std::string> Animator::UnansweredEvents() const {
  return graph_ ? UnansweredEventsOf(*graph_, gameObject(), ignoredEvents) : std::vector<std::string>{};
}

// A template's own root is checked where it is placed: a model template is completed by the form
// or scene that places it (its controller, its footsteps).
void Animator::CheckContent(FieldReader& problems) const {
  eventsChecked_ = true;
  if (graph.Empty() || (gameObject().IsTemplate() && !gameObject().transform().Parent())) return;
  // The check can run on an object that has not loaded its graph. The graph is then loaded into a
  // local and the animator stays unbound.
  std::shared_ptr<const AnimGraph> g = graph_ ? graph_ : AnimGraphFile::Load(graph.path);
  if (!g) return;  // the graph file told its own problem
  for (const std::string& line : UnansweredEventsOf(*g, gameObject(), ignoredEvents))
    problems.Problem("graph " + graph.path + ": " + line);
}

// needsRebind_ starts out true and is set by each disable, so parameters set while the animator is
// disabled are back at their defaults once it is enabled.
void Animator::OnEnable() {
  if (needsRebind_) Rebind();
  needsRebind_ = false;
  AnimSystem::Of(world()).Add(*this);
}

void Animator::OnDisable() {
  // Stops a step that is running now, when the disabling came from one of its own callbacks.
  ++generation_;
  needsRebind_ = true;
  // Looks the system up without creating it, unlike OnEnable: there is nothing to leave in a world
  // that has none.
  if (AnimSystem* system = world().GetSystem<AnimSystem>()) system->Remove(*this);
}

// Bind has to come first, since Rebind fills the layer entries that Bind has sized for the new
// graph.
void Animator::SetGraph(std::shared_ptr<const AnimGraph> g) {
  graph_ = std::move(g);
  Bind();
  Rebind();
}

void Animator::Bind() {
  rigBound_ = false;
  behaviours_.clear();
  behavioursCreated_ = false;
  anyStateBehaviours_ = false;
  // The layer count follows the graph and is 0 without one, so a range check against LayerCount()
  // also covers a missing graph.
  layers_.assign(graph_ ? graph_->layers.size() : 0, LayerPlay{});
  if (!graph_) return;
  for (const AnimLayer& layer : graph_->layers) {
    auto& perState = behaviours_.emplace_back();
    for (const AnimState& state : layer.states) {
      // Each state gets a list, even an empty one, so that the state's index in the graph also
      // finds its behaviours.
      auto& list = perState.emplace_back();
      for (const StateBehaviourEntry& entry : state.behaviours)
        if (entry.create)
          if (auto b = entry.create()) list.push_back(std::move(b));
      anyStateBehaviours_ = anyStateBehaviours_ || !list.empty();
    }
  }
}

// Starts the graph over without running exit callbacks. The behaviour instances are kept, and the
// entry states are entered at the next step.
void Animator::Rebind() {
  ++generation_;
  ++changes_;
  params_.clear();
  // Kept in the order of the graph's parameters: an index from graph_->FindParameter is used
  // directly on params_.
  if (graph_)
    for (const AnimParameter& p : graph_->parameters) params_.push_back({p.type, p.defaultValue, 0});
  // The graph is read without a test here because layers_ has entries just when there is a graph.
  for (size_t l = 0; l < layers_.size(); ++l) {
    int entry = graph_->layers[l].EntryIndex();
    layers_[l] = LayerPlay{};
    // An entry index below 0 means the layer plays nothing; StepLayer and Info return early on it.
    layers_[l].current = {entry, 0, 0, true, {}};
    layers_[l].weight = l == 0 ? 1.0f : graph_->layers[l].weight;
  }
  deltaPosition_ = Vector3(0);
  deltaRotation_ = math::Identity();
  ik_ = {};
}

// Parameters.

void Animator::Warn(const std::string& text) const {
  // The set takes each text once, so a bad name used every frame is logged a single time.
  if (warned_.insert(text).second) Log::Warning(text);
}

// Finds a parameter by name and type together; asking for a bool by a float's name fails like an
// unknown name. Without a graph it returns null and stays silent. The pointer leads into params_
// and must not be kept across a Rebind, which refills it.
Animator::Param* Animator::FindParam(std::string_view name, AnimParameterType type, bool) const {
  // Indexed by the value of the type, so the order of these words must match AnimParameterType.
  static const char* const kinds[] = {"float", "int", "bool", "trigger"};
  int i = graph_ ? graph_->FindParameter(name) : -1;
  if (i < 0 || params_[static_cast<size_t>(i)].type != type) {
    if (graph_)
      Warn("Animator of " + gameObject().Name() + " has no " + kinds[static_cast<int>(type)] + " parameter \"" +
           std::string(name) + "\"");
    return nullptr;
  }
  return &params_[static_cast<size_t>(i)];
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = FindParam(name, AnimParameterType::Float, true)) {
    p->value = value;
    // A direct set drops the speed left by earlier damped sets, so the next damped one starts from
    // rest.
    p->velocity = 0;
  }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  Param* p = FindParam(name, AnimParameterType::Float, true);
  if (!p) return;
  // No damping time means a plain set, and SmoothDamp is not called with zero.
  if (dampTime <= 0) {
    p->value = value;
    p->velocity = 0;
    return;
  }
  // The velocity is kept in the parameter between calls. For a target of 1, a value of 0.99995
  // with velocity 0.005 passes both limits below and becomes exactly 1. The velocity limit keeps a
  // value that is still moving fast from being stopped as it crosses the target.
  float v = math::SmoothDamp(p->value, value, p->velocity, dampTime, deltaTime);
  // The smoothing only nears the target; close enough, it arrives and rests there.
  if (std::fabs(v - value) < 1e-4f && std::fabs(p->velocity) < 1e-2f) {
    v = value;
    p->velocity = 0;
  }
  p->value = v;
}

float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name, AnimParameterType::Float, false);
  return p ? p->value : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  // Every type is stored as a float, with 1 for true and 0 for false, so that Holds can compare
  // all of them the same way.
  if (Param* p = FindParam(name, AnimParameterType::Bool, true)) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name, AnimParameterType::Bool, false);
  return p && p->value != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
  // A float holds whole numbers exactly up to 16,777,216; larger ones may be rounded.
  if (Param* p = FindParam(name, AnimParameterType::Int, true)) p->value = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
  const Param* p = FindParam(name, AnimParameterType::Int, false);
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}

void Animator::SetTrigger(std::string_view name) {
  // The value stays 1 until a transition that names the trigger is taken, ResetTrigger clears it
  // or a Rebind resets it. Setting it twice before that counts as once.
  if (Param* p = FindParam(name, AnimParameterType::Trigger, true)) p->value = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, AnimParameterType::Trigger, true)) p->value = 0;
}

bool Animator::GetTrigger(std::string_view name) const {
  const Param* p = FindParam(name, AnimParameterType::Trigger, false);
  return p && p->value != 0;
}

bool Animator::HasParameter(std::string_view name) const { return graph_ && graph_->FindParameter(name) >= 0; }

// States.

const AnimState& Animator::StateOf(int layer, const Clip& clip) const {
  return graph_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(clip.state)];
}

AnimStateInfo Animator::Info(int layer, const Clip& clip) const {
  AnimStateInfo info;
  info.layer = layer;
  if (!graph_ || clip.state < 0) return info;
  const AnimState& s = StateOf(layer, clip);
  info.name = s.name;
  // Time counts passes and is not wrapped: 2.25 is a quarter into the third pass of a loop.
  info.normalizedTime = clip.time;
  if (s.motion.kind == MotionKind::None) {
    info.length = s.length;
  } else if (clip.weights.size() == s.motion.children.size()) {
    info.length = StateLength(s, clip.weights);
  } else {
    // A clip that has not been stepped has no weights yet, so they are worked out here from the
    // present parameters and are not stored.
    std::vector<float> weights;
    MotionWeights(s, weights);
    info.length = StateLength(s, weights);
  }
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return AnimStateInfo{};
  return Info(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimStateInfo Animator::GetNextStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount() || !layers_[static_cast<size_t>(layer)].blending) return AnimStateInfo{};
  return Info(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() && layers_[static_cast<size_t>(layer)].blending;
}

int Animator::GetClipCount(int layer) const {
  if (layer < 0 || layer >= LayerCount() || layers_[static_cast<size_t>(layer)].current.state < 0) return 0;
  return layers_[static_cast<size_t>(layer)].blending ? 2 : 1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return layer == 0 ? 1.0f : layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // The first layer is left alone: its weight is fixed at 1.
  if (layer <= 0 || layer >= LayerCount()) return;
  layers_[static_cast<size_t>(layer)].weight = math::Clamp01(weight);
}

int Animator::GetLayerIndex(std::string_view name) const {
  for (int l = 0; l < LayerCount(); ++l)
    if (graph_->layers[static_cast<size_t>(l)].name == name) return l;
  return -1;
}

// A given layer must itself have the state, and no other layer is tried. A negative one picks the
// first layer that has it. The result is -1 when nothing fits.
int Animator::ResolveLayer(std::string_view state, int layer) const {
  if (!graph_) return -1;
  if (layer >= 0) {
    if (layer >= LayerCount() || graph_->layers[static_cast<size_t>(layer)].FindState(state) < 0) return -1;
    return layer;
  }
  for (int l = 0; l < LayerCount(); ++l)
    if (graph_->layers[static_cast<size_t>(l)].FindState(state) >= 0) return l;
  return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!graph_) return;
  int l = ResolveLayer(state, layer);
  if (l < 0) {
    Warn("Animator of " + gameObject().Name() + " has no state \"" + std::string(state) + "\"" +
         (layer >= 0 ? " on layer " + std::to_string(layer) : ""));
    return;
  }
  // The returned Flow can be dropped: Begin has raised changes_, so a step that called the code
  // calling this finds out through its own Guard.
  Begin(l, graph_->layers[static_cast<size_t>(l)].FindState(state), normalizedTime, 0);
}

void Animator::CrossFade(std::string_view state, float duration, int layer) {
  if (!graph_) return;
  int l = ResolveLayer(state, layer);
  if (l < 0) {
    Warn("Animator of " + gameObject().Name() + " has no state \"" + std::string(state) + "\"");
    return;
  }
  // The duration is spent in seconds scaled by the animator's speed. Zero or less switches at
  // once, as Play does.
  Begin(l, graph_->layers[static_cast<size_t>(l)].FindState(state), 0, duration);
}

// Starts `target` on `layer`: at once (blend 0) or blended from the current state.
Animator::Flow Animator::Begin(int layer, int target, float normalizedTime, float blend) {
  LayerPlay& lp = layers_[static_cast<size_t>(layer)];
  // Raised before the Guards below are made: those further out see this change, while the ones
  // here see just what the callbacks add.
  ++changes_;
  Clip fresh{target, normalizedTime, normalizedTime, true, {}};
  // Blends started by Play or CrossFade stay uninterruptible by transitions; StepLayer sets the
  // flag afterwards for a transition that allows it.
  lp.interruptible = false;
  // No enter callback has run for the current state, so none is owed an exit. Even a CrossFade
  // becomes a plain switch here.
  if (!lp.entered) {
    // Nothing was entered yet: the first step enters the new state.
    lp.current = fresh;
    lp.blending = false;
    return Flow::Go;
  }
  // Copies, because the layer is overwritten before the exit callbacks run and those may change it
  // again.
  Clip left = lp.current;
  Clip leftTarget = lp.next;
  bool wasBlending = lp.blending;
  if (blend > 0) {
    // A new blend from what is current; an unfinished blend's target is dropped.
    lp.next = fresh;
    // The source stays current. With A blending into B, a CrossFade to C exits B and enters C,
    // while A remains the state blended from and is exited when the new blend ends.
    lp.blending = true;
    lp.blendElapsed = 0;
    lp.blendDuration = blend;
    Guard guard(*this);
    if (wasBlending) {
      Exit(layer, leftTarget);
      if (Flow f = guard.After(); f != Flow::Go) return f;
    }
    Enter(layer, fresh);
    return guard.After();
  }
  // The layer is updated before any callback, so a behaviour that asks for the state sees the new
  // one, and a Play from inside it starts from there.
  lp.current = fresh;
  lp.blending = false;
  Guard guard(*this);
  Exit(layer, left);
  if (Flow f = guard.After(); f != Flow::Go) return f;
  if (wasBlending) {
    Exit(layer, leftTarget);
    if (Flow f = guard.After(); f != Flow::Go) return f;
  }
  Enter(layer, fresh);
  return guard.After();
}

// Calls the behaviours in their listed order. When one of them changes the state, the rest are not
// called for this entry.
Animator::Flow Animator::Enter(int layer, const Clip& clip) {
  if (!anyStateBehaviours_) return Flow::Go;
  auto& list = behaviours_[static_cast<size_t>(layer)][static_cast<size_t>(clip.state)];
  if (list.empty()) return Flow::Go;
  Guard guard(*this);
  AnimStateInfo info = Info(layer, clip);
  for (size_t i = 0; i < list.size(); ++i) {
    list[i]->OnStateEnter(*this, info, layer);
    if (Flow f = guard.After(); f != Flow::Go) return f;
  }
  return Flow::Go;
}

Animator::Flow Animator::Exit(int layer, const Clip& clip) {
  if (!anyStateBehaviours_) return Flow::Go;
  auto& list = behaviours_[static_cast<size_t>(layer)][static_cast<size_t>(clip.state)];
  if (list.empty()) return Flow::Go;
  Guard guard(*this);
  // Described from the clip passed in, since the layer may already hold the state that follows.
  AnimStateInfo info = Info(layer, clip);
  for (size_t i = 0; i < list.size(); ++i) {
    list[i]->OnStateExit(*this, info, layer);
    if (Flow f = guard.After(); f != Flow::Go) return f;
  }
  return Flow::Go;
}

Animator::Flow Animator::UpdateBehaviours(int layer, const Clip& clip) {
  if (!anyStateBehaviours_) return Flow::Go;
  auto& list = behaviours_[static_cast<size_t>(layer)][static_cast<size_t>(clip.state)];
  if (list.empty()) return Flow::Go;
  Guard guard(*this);
  AnimStateInfo info = Info(layer, clip);
  for (size_t i = 0; i < list.size(); ++i) {
    list[i]->OnStateUpdate(*this, info, layer);
    if (Flow f = guard.After(); f != Flow::Go) return f;
  }
  return Flow::Go;
}

// Events passed in (prevTime, time]: at each pass k of the clip, at k + event time.
Animator::Flow Animator::FireEvents(int layer, const Clip& clip) {
  const AnimState& s = StateOf(layer, clip);
  const std::vector<AnimEvent>& events = EventsOf(s, clip);
  // A paused or backward step passes no events.
  if (events.empty() || clip.time <= clip.prevTime) return Flow::Go;
  // All due events are gathered before the first call out, because clip refers to the layer's live
  // data, which a receiver may change.
  std::vector<std::pair<float, size_t>> due;
  for (size_t i = 0; i < events.size(); ++i) {
    float e = events[i].time;
    // Without a loop the time runs on past 1 and is not wrapped, so an event is passed once.
    if (!s.loop) {
      if (clip.prevTime < e && e <= clip.time) due.push_back({e, i});
      continue;
    }
    // With prevTime 0.9, time 2.1 and an event at 0.05, k starts at 0: 0.05 is already past, 1.05
    // and 2.05 are due, and 3.05 ends the loop. The lower bound of 0 keeps out passes before the
    // first.
    for (float k = std::max(0.0f, std::floor(clip.prevTime - e)); k + e <= clip.time; k += 1)
      if (k + e > clip.prevTime) due.push_back({k + e, i});
  }
  // The events fire in time order across passes; those at the same moment keep their order in the
  // list.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Guard guard(*this);
  for (const auto& [when, i] : due) {
    const AnimEvent& e = events[i];
    if (std::find(ignoredEvents.begin(), ignoredEvents.end(), e.operation) != ignoredEvents.end()) continue;
    // Looked up for each event as it fires, since an earlier one may have added or removed
    // components.
    if (GameObject* receiver = EventReceiver(e.operation)) {
      receiver->SendMessage(e.operation, e.arg, SendMessageOptions::DontRequireReceiver);
    } else {
      Log::Error("Animation event " + e.operation + " of state " + s.name + " on " + gameObject().Name() +
                 " has no receiver");
    }
    // Once a receiver changes the state, the remaining events of this step are dropped.
    if (Flow f = guard.After(); f != Flow::Go) return f;
  }
  return Flow::Go;
}

// True when the exit time, if there is one, and every condition are met. With neither, the
// transition holds at once.
bool Animator::Holds(const AnimTransition& t, const AnimState& from, const Clip& clip) const {
  if (t.hasExitTime) {
    if (from.loop && t.exitTime < 1) {
      // At that point of some pass of the loop, within this step.
      float k = std::floor(clip.time - t.exitTime);
      // With exitTime 0.75, a step from 1.7 to 1.8 gives k = 1, and 1.75 lies inside the step.
      // From 1.8 to 1.9, k is 1 again but 1.75 is already past, so the chance returns in the next
      // pass. Outside this branch the exit time stays met once reached.
      if (k < 0 || k + t.exitTime <= clip.prevTime) return false;
    } else if (clip.time < t.exitTime) {
      return false;
    }
  }
  for (const AnimCondition& c : t.conditions) {
    int i = graph_->FindParameter(c.parameter);
    // An unknown parameter keeps the transition from ever holding, which lets StepLayer use the
    // index of each condition without a test.
    if (i < 0) return false;
    float v = params_[static_cast<size_t>(i)].value;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v != 0; break;
      case ConditionMode::IfNot: ok = v == 0; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      case ConditionMode::Equals: ok = v == c.threshold; break;
      case ConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Looks at the entered state's own transitions and measures exit times on its clip; any-state
// transitions do not interrupt a blend.
const AnimTransition* Animator::FindInterruption(int layer) const {
  const LayerPlay& lp = layers_[static_cast<size_t>(layer)];
  const AnimState& next = StateOf(layer, lp.next);
  for (const AnimTransition& t : next.transitions)
    if (Holds(t, next, lp.next)) return &t;
  return nullptr;
}

const AnimTransition* Animator::FindTransition(int layer) const {
  const AnimLayer& L = graph_->layers[static_cast<size_t>(layer)];
  const Clip& clip = layers_[static_cast<size_t>(layer)].current;
  const AnimState& from = L.states[static_cast<size_t>(clip.state)];
  for (const AnimTransition& t : L.anyState) {
    // Without this, an any-state transition whose bool stays true would restart its own target
    // again and again.
    if (!t.canTransitionToSelf && t.to == from.name) continue;
    if (Holds(t, from, clip)) return &t;
  }
  for (const AnimTransition& t : from.transitions)
    if (Holds(t, from, clip)) return &t;
  return nullptr;
}

// Any result but Go leaves the rest of this layer's step undone. Step goes on to the next layer
// after StopLayer and gives up after StopAll.
Animator::Flow Animator::StepLayer(int layer, float dt, Vector3& move, float& turn) {
  LayerPlay& lp = layers_[static_cast<size_t>(layer)];
  if (lp.current.state < 0) return Flow::Go;
  // 1. The state not yet entered.
  if (!lp.entered) {
    // Set before the callbacks, so a Play from OnStateEnter exits this state properly and does not
    // take Begin's path for a layer not yet entered.
    lp.entered = true;
    if (Flow f = Enter(layer, lp.current); f != Flow::Go) return f;
  }
  // 2. Time, and the root motion of the base layer, weighted by the blend.
  float scaled = dt * speed;
  auto advance = [&](Clip& c, float weight) {
    const AnimState& s = StateOf(layer, c);
    // A new clip starting at 0 gets a prevTime just below 0, so an event at exactly 0 falls inside
    // its first step.
    c.prevTime = c.fresh ? c.time - kJustBefore : c.time;
    c.fresh = false;
    if (s.motion.kind == MotionKind::None) {
      // In passes of the state: 0.1 scaled seconds at state speed 2 with length 0.5 add 0.4.
      c.time += scaled * s.speed / s.length;
      if (layer == 0) {
        move += s.rootVelocity * (scaled * s.speed * weight);
        turn += s.rootTurn * (scaled * s.speed * weight);
      }
      return;
    }
    // Clips in step: one normalised time over the blend's length; root motion by the weights.
    MotionWeights(s, c.weights);
    float from = c.time;
    c.time += scaled * s.speed / StateLength(s, c.weights);
    if (layer != 0 || weight <= 0) return;
    for (size_t i = 0; i < s.motion.children.size(); ++i) {
      if (c.weights[i] <= 0) continue;
      RootDelta d = s.motion.children[i].clip->RootDisplacement(from, c.time);
      move += d.move * (weight * c.weights[i]);
      turn += d.turn * (weight * c.weights[i]);
    }
  };
  // The weight at the end of this step, though blendElapsed itself is raised further down: 0.1
  // elapsed plus 0.05 over a duration of 0.3 gives 0.5. The absolute value lets a blend finish
  // under a negative speed too. The duration is above 0, since Begin blends for nothing less.
  float w = lp.blending ? math::Clamp01((lp.blendElapsed + std::fabs(scaled)) / lp.blendDuration) : 0.0f;
  advance(lp.current, 1 - w);
  if (lp.blending) advance(lp.next, w);
  // 3. Events; 4. state updates.
  if (Flow f = FireEvents(layer, lp.current); f != Flow::Go) return f;
  if (lp.blending)
    if (Flow f = FireEvents(layer, lp.next); f != Flow::Go) return f;
  if (Flow f = UpdateBehaviours(layer, lp.current); f != Flow::Go) return f;
  if (lp.blending)
    if (Flow f = UpdateBehaviours(layer, lp.next); f != Flow::Go) return f;
  // 5. The end of a blend.
  if (lp.blending) {
    lp.blendElapsed += std::fabs(scaled);
    if (lp.blendElapsed >= lp.blendDuration) {
      Clip left = lp.current;
      lp.current = lp.next;
      lp.next = Clip{};
      lp.blending = false;
      // Raised before Exit makes its Guard, so the end of the blend alone does not stop the layer,
      // and the new current state can still take a transition in this step.
      ++changes_;
      if (Flow f = Exit(layer, left); f != Flow::Go) return f;
    }
  }
  // 6. Transitions; during an interruptible blend, those of the state being entered.
  if (lp.blending && !lp.interruptible) return Flow::Go;
  const AnimTransition* t = lp.blending ? FindInterruption(layer) : FindTransition(layer);
  if (!t) return Flow::Go;
  // Triggers of the chosen transition are cleared before Begin runs callbacks, so one set again by
  // a callback survives for a later transition.
  for (const AnimCondition& c : t->conditions) {
    int i = graph_->FindParameter(c.parameter);
    if (params_[static_cast<size_t>(i)].type == AnimParameterType::Trigger) params_[static_cast<size_t>(i)].value = 0;
  }
  int target = graph_->layers[static_cast<size_t>(layer)].FindState(t->to);
  if (lp.blending) {
    // The state being left goes now; the new blend starts from the one that was being entered.
    Clip left = lp.current;
    // Moving the target to current and ending the blend makes Begin see a settled layer; otherwise
    // it would exit the very state the new blend starts from.
    lp.current = lp.next;
    lp.next = Clip{};
    lp.blending = false;
    ++changes_;
    Guard guard(*this);
    Exit(layer, left);
    if (Flow f = guard.After(); f != Flow::Go) return f;
  }
  Flow f = Begin(layer, target, 0, t->duration);
  // Set just when Begin ran undisturbed: a callback may have started a blend of its own, to which
  // this transition's setting does not apply.
  if (f == Flow::Go && lp.blending) lp.interruptible = t->interruption == TransitionInterruption::NextState;
  return f;
}

void Animator::Step(float deltaTime) {
  if (!graph_) return;
  if (tellEvents_) TellUnansweredEvents();
  Guard guard(*this);
  // State behaviours meet the animator once every component of the object exists.
  if (!behavioursCreated_) {
    // Cleared by Bind alone, so switching the object off and on does not call OnCreated again.
    behavioursCreated_ = true;
    for (auto& perState : behaviours_)
      for (auto& list : perState)
        for (auto& b : list) {
          b->OnCreated(*this);
          if (guard.After() == Flow::StopAll) return;
        }
  }
  Vector3 move(0);
  float turn = 0;
  for (int l = 0; l < LayerCount(); ++l)
    if (StepLayer(l, deltaTime, move, turn) == Flow::StopAll) return;
  // The order matters: the pose writes the nodes' transforms, so IK goals are set on the new pose
  // and the chains are bent last, or the pose would overwrite them.
  ApplyPose();
  RootMotion(move, turn);
  if (guard.After() == Flow::StopAll) return;
  IkPass();
  if (guard.After() == Flow::StopAll) return;
  SolveIkChains();
}

void Animator::RootMotion(Vector3 localMove, float turn) {
  Transform& t = transform();
  // Turned into world space by the rotation before this step's turn. Both deltas are stored even
  // when nothing applies them, so receivers can read them.
  deltaPosition_ = t.Rotation() * localMove;
  deltaRotation_ = math::AngleAxis(turn, math::Up());
  // 1. Components that take the displacement themselves.
  Guard guard(*this);
  bool taken = false;
  // Held as Refs and tested again before each call, because one receiver may destroy or disable
  // another.
  std::vector<Ref<Component>> receivers;
  for (Component* c : Receivers().move)
    if (c->IsActiveAndEnabled()) receivers.push_back(c);
  for (const auto& ref : receivers) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    // One enabled receiver is enough to keep the object from being moved below, even with
    // applyRootMotion on.
    taken = true;
    dynamic_cast<AnimatorMoveReceiver*>(c)->OnAnimatorMove(*this);
    if (guard.After() == Flow::StopAll) return;
  }
  // 2. Otherwise the object moves, when root motion is on.
  if (taken || !applyRootMotion) return;
  t.SetPosition(t.Position() + deltaPosition_);
  // Multiplied from the left, so the turn is about the world's up axis whatever the object's tilt.
  t.SetRotation(deltaRotation_ * t.Rotation());
}

// The object's components that take the root displacement or set IK goals, looked for again only
// once the object's components have changed: a step does not visit every component.
const Animator::ReceiverList& Animator::Receivers() {
  const GameObject& object = gameObject();
  // The lists hold plain pointers, so they rely on SubtreeVersion changing whenever a component of
  // the object comes or goes.
  if (receivers_.found && receivers_.version == object.SubtreeVersion()) return receivers_;
  receivers_.move.clear();
  receivers_.ik.clear();
  for (const auto& c : object.Components()) {
    if (dynamic_cast<AnimatorMoveReceiver*>(c.get())) receivers_.move.push_back(c.get());
    if (dynamic_cast<AnimatorIkReceiver*>(c.get())) receivers_.ik.push_back(c.get());
  }
  receivers_.found = true;
  receivers_.version = object.SubtreeVersion();
  return receivers_;
}

void Animator::IkPass() {
  Guard guard(*this);
  for (int l = 0; l < LayerCount(); ++l) {
    if (!graph_->layers[static_cast<size_t>(l)].ikPass) continue;
    std::vector<Ref<Component>> receivers;
    // Receivers are asked for once per layer with an IK pass, and the layer number is handed on to
    // them.
    for (Component* c : Receivers().ik)
      if (c->IsActiveAndEnabled()) receivers.push_back(c);
    for (const auto& ref : receivers) {
      Component* c = ref.Get();
      if (!c || !c->IsActiveAndEnabled()) continue;
      dynamic_cast<AnimatorIkReceiver*>(c)->OnAnimatorIK(*this, l);
      if (guard.After() == Flow::StopAll) return;
    }
  }
}

// Goals and weights last from step to step until set again or cleared by Rebind, so a limb is let
// go by setting its weight to 0.
void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) { ik_[static_cast<size_t>(goal)].position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { ik_[static_cast<size_t>(goal)].rotation = rotation; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  ik_[static_cast<size_t>(goal)].positionWeight = math::Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  ik_[static_cast<size_t>(goal)].rotationWeight = math::Clamp01(weight);
}

}  // namespace engine

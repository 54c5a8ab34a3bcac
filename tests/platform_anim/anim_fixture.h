/*
 * Event handlers and state callbacks push strings into one shared list, and tests compare that
 * list with the calls they expect. AnimTest makes a fresh world with one object for each test and
 * empties the list. The free functions build states and transitions, Play wraps them in a graph
 * and hands it to the animator, Steps advances the world, and Take returns what was heard since
 * the last look. Play has to come before Steps or Current, because SetUp leaves the animator
 * without a graph.
 */
#pragma once
// An animated object in a world, graphs built in code, and a component that records the
// animation events and state behaviour calls it hears, in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_graph.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_hooks.h"
#include "platform/anim/state_behaviour.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"

namespace animtest {

// One list for the whole process, since components and state behaviours have no link to the
// fixture. It outlives each test, so SetUp has to clear it.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Hears animation events by name.
class EventListener : public engine::Behaviour {
  ENGINE_TYPE(EventListener, engine::Behaviour)
 public:
  void Foot() { Calls().push_back("Foot@" + Time()); }
  void Hit(int amount) { Calls().push_back("Hit " + std::to_string(amount)); }
  // The names given here are what a clip's events use to reach the methods.
  static void Describe(engine::TypeBuilder<EventListener>& t) {
    t.Operation("Foot", &EventListener::Foot);
    t.Operation("Hit", &EventListener::Hit);
  }

 private:
  std::string Time() const;
};

// Records enter, update and exit with the state's name and normalised time.
class StateRecorder : public engine::StateBehaviour {
 public:
  explicit StateRecorder(std::string label = "") : label_(std::move(label)) {}
  void OnCreated(engine::Animator&) override { Calls().push_back(label_ + "created"); }
  void OnStateEnter(engine::Animator&, const engine::AnimStateInfo& s, int layer) override {
    Calls().push_back(label_ + "enter " + s.name + " layer " + std::to_string(layer));
  }
  void OnStateExit(engine::Animator&, const engine::AnimStateInfo& s, int) override {
    Calls().push_back(label_ + "exit " + s.name);
  }

 private:
  std::string label_;
};

// The lambda holds its own copy of the label and makes a new recorder on each call, so one entry
// can serve several animators.
inline engine::StateBehaviourEntry Recorder(std::string label = "") {
  return {"StateRecorder", [label] { return std::make_unique<StateRecorder>(label); }};
}

inline engine::AnimState State(std::string name, float length = 1, bool loop = false) {
  engine::AnimState s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  return s;
}

inline engine::AnimTransition To(std::string to, std::vector<engine::AnimCondition> conditions = {}) {
  engine::AnimTransition t;
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  return t;
}

// Sets no conditions, so the exit time alone decides when it is taken.
inline engine::AnimTransition AfterExitTime(std::string to, float exitTime, float duration = 0) {
  engine::AnimTransition t = To(std::move(to));
  t.hasExitTime = true;
  t.exitTime = exitTime;
  t.duration = duration;
  return t;
}

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls().clear();
    object = world.CreateObject("Robot");
    listener = object->AddComponent<EventListener>();
    animator = object->AddComponent<engine::Animator>();
  }
  // One layer of `states`, the first the entry, and the given parameters.
  void Play(std::vector<engine::AnimState> states, std::vector<engine::AnimParameter> params = {}) {
    auto g = std::make_shared<engine::AnimGraph>();
    g->name = "test";
    g->parameters = std::move(params);
    engine::AnimLayer layer;
    layer.name = "Base Layer";
    layer.states = std::move(states);
    g->layers.push_back(std::move(layer));
    graph = g;
    animator->SetGraph(g);
  }
  void Play(std::shared_ptr<engine::AnimGraph> g) {
    graph = g;
    animator->SetGraph(g);
  }
  std::string Current() { return animator->GetCurrentStateInfo(0).name; }
  void Steps(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  // Copies before clearing, so the next Take holds only later calls.
  std::vector<std::string> Take() {
    auto out = Calls();
    Calls().clear();
    return out;
  }

  engine::World world;
  engine::GameObject* object = nullptr;
  EventListener* listener = nullptr;
  engine::Animator* animator = nullptr;
  std::shared_ptr<engine::AnimGraph> graph;
};

}  // namespace animtest

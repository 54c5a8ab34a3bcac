#include "platform/core/log.h"
#include "tests/platform_anim/anim_fixture.h"

using namespace engine;
using animtest::AfterExitTime;
using animtest::AnimTest;
using animtest::State;
using animtest::To;

namespace {

constexpr float kStep = 0.125f;  // exact in binary: clip times land on the quarter marks

// Idle <-> Punch on a trigger from any state, Punch back to Idle at its end.
std::vector<AnimState> PunchGraph() {
  AnimState idle = State("Idle", 1, true);
  AnimState punch = State("Punch", 0.5f);
  punch.transitions.push_back(AfterExitTime("Idle", 1));
  return {idle, punch};
}

TEST_F(AnimTest, TriggerFiresOneTransitionAndIsConsumed) {
  auto states = PunchGraph();
  Play(states, {{"Punch", AnimParameterType::Trigger, 0}});
  graph->layers[0].anyState.push_back(To("Punch", {{"Punch", ConditionMode::If, 0}}));
  animator->SetGraph(graph);

  world.Step(kStep);
  EXPECT_EQ(Current(), "Idle");
  // Set twice before a step: still one transition.
  animator->SetTrigger("Punch");
  animator->SetTrigger("Punch");
  world.Step(kStep);
  EXPECT_EQ(Current(), "Punch");
  EXPECT_FALSE(animator->GetTrigger("Punch")) << "consumed by the transition";
  // The punch plays out (0.5 s) and goes back; nothing sends it to Punch again.
  Steps(4, kStep);
  EXPECT_EQ(Current(), "Idle");
  Steps(8, kStep);
  EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimTest, AnyStateTransitionDoesNotRestartItsOwnTargetUnlessAllowed) {
  Play({State("Idle", 1, true), State("Hit", 1, true)}, {{"Hurt", AnimParameterType::Bool, 0}});
  graph->layers[0].anyState.push_back(To("Hit", {{"Hurt", ConditionMode::If, 0}}));
  animator->SetGraph(graph);
  animator->SetBool("Hurt", true);
  Steps(3, kStep);
  EXPECT_EQ(Current(), "Hit");
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 2 * kStep) << "not restarted each step";
}

// Non-looping: the transition waits for its exit time, then goes at the first step past it.
TEST_F(AnimTest, ExitTimeTransitionWaitsForTheExitTime) {
  AnimState intro = State("Intro", 1);
  intro.transitions.push_back(AfterExitTime("Walk", 0.75f));
  Play({intro, State("Walk", 1, true)});
  Steps(5, kStep);  // 0.625
  EXPECT_EQ(Current(), "Intro");
  world.Step(kStep);  // 0.75
  EXPECT_EQ(Current(), "Walk");
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.0f);
}

// Looping with exit time 0.5 and a condition: a condition that comes true later waits for the
// half-way point of a following loop.
TEST_F(AnimTest, LoopingExitTimeWithConditionWaitsForThatPointOfALoop) {
  AnimState walk = State("Walk", 1, true);
  AnimTransition stop = AfterExitTime("Stop", 0.5f);
  stop.conditions.push_back({"Stopping", ConditionMode::If, 0});
  walk.transitions.push_back(stop);
  Play({walk, State("Stop", 1)}, {{"Stopping", AnimParameterType::Bool, 0}});
  Steps(6, kStep);  // 0.75
  animator->SetBool("Stopping", true);
  Steps(5, kStep);  // 1.375
  EXPECT_EQ(Current(), "Walk");
  world.Step(kStep);  // 1.5
  EXPECT_EQ(Current(), "Stop");
}

TEST_F(AnimTest, ConditionModesOnFloatsAndInts) {
  struct Case {
    ConditionMode mode;
    float threshold;
    float value;
    bool moves;
  } cases[] = {
      {ConditionMode::Greater, 0.5f, 0.6f, true}, {ConditionMode::Greater, 0.5f, 0.5f, false},
      {ConditionMode::Less, 0.5f, 0.4f, true},    {ConditionMode::Less, 0.5f, 0.5f, false},
      {ConditionMode::Equals, 2, 2, true},        {ConditionMode::Equals, 2, 1, false},
      {ConditionMode::NotEqual, 2, 1, true},      {ConditionMode::NotEqual, 2, 2, false},
      {ConditionMode::If, 0, 1, true},            {ConditionMode::IfNot, 0, 1, false},
  };
  for (const Case& c : cases) {
    AnimState a = State("A", 1, true);
    a.transitions.push_back(To("B", {{"P", c.mode, c.threshold}}));
    Play({a, State("B", 1, true)}, {{"P", AnimParameterType::Float, 0}});
    animator->SetFloat("P", c.value);
    world.Step(kStep);
    EXPECT_EQ(Current(), c.moves ? "B" : "A") << "mode " << EnumName(c.mode) << " " << c.value;
  }
}

// During a blend the current state is still the source, the next one the target, and two
// clips play; afterwards one.
TEST_F(AnimTest, BlendPlaysTwoClipsUntilItEnds) {
  AnimState a = State("Grounded", 1, true);
  a.transitions.push_back(To("Airborne", {{"OnGround", ConditionMode::IfNot, 0}}));
  a.transitions.back().duration = 0.25f;
  Play({a, State("Airborne", 1, true)}, {{"OnGround", AnimParameterType::Bool, 1}});
  world.Step(kStep);
  EXPECT_EQ(animator->GetClipCount(0), 1);
  animator->SetBool("OnGround", false);
  world.Step(kStep);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_EQ(animator->GetClipCount(0), 2);
  EXPECT_EQ(Current(), "Grounded");
  EXPECT_EQ(animator->GetNextStateInfo(0).name, "Airborne");
  Steps(2, kStep);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(animator->GetClipCount(0), 1);
  EXPECT_EQ(Current(), "Airborne");
  EXPECT_EQ(animator->GetNextStateInfo(0).name, "");
}

TEST_F(AnimTest, PlayByNameSwitchesAtOnceAndUnknownNamesAreWarned) {
  Play({State("Idle", 1, true), State("Hit", 1), State("Dead", 1)});
  world.Step(kStep);
  animator->Play("Hit");
  EXPECT_EQ(Current(), "Hit");
  EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Hit"));
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.0f);
  LogCapture log;
  animator->Play("Dance");
  EXPECT_EQ(Current(), "Hit");
  EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"Animator of Robot has no state \"Dance\""}));
}

TEST_F(AnimTest, PlaybackSpeedScalesTime) {
  Play({State("Walk", 2, true)});
  animator->SetSpeed(2);
  EXPECT_EQ(animator->Speed(), 2.0f);
  Steps(4, kStep);  // 0.5 s at double speed over a 2 s clip
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f);
  animator->SetSpeed(0);
  Steps(4, kStep);
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f);
}

// Grounded blends towards Punch over 0.5 s; a kick asked for meanwhile either cuts in from the
// punch (the grounded state is left at once, with its exit callbacks) or waits for the blend.
TEST_F(AnimTest, ATransitionOfTheEnteredStateMayInterruptABlend) {
  struct Row {
    TransitionInterruption interruption;
    std::vector<std::string> calls;
    const char* current;
    const char* next;
  };
  const Row rows[] = {
      {TransitionInterruption::NextState, {"exit Grounded", "enter Kick layer 0"}, "Punch", "Kick"},
      {TransitionInterruption::None, {}, "Grounded", "Punch"},
  };
  for (const Row& r : rows) {
    AnimState grounded = State("Grounded", 1, true);
    grounded.behaviours.push_back(animtest::Recorder());
    grounded.transitions.push_back(To("Punch", {{"Punch", ConditionMode::If, 0}}));
    grounded.transitions.back().duration = 0.5f;
    grounded.transitions.back().interruption = r.interruption;
    AnimState punch = State("Punch", 1);
    punch.transitions.push_back(To("Kick", {{"Kick", ConditionMode::If, 0}}));
    punch.transitions.back().duration = 0.25f;
    AnimState kick = State("Kick", 1);
    kick.behaviours.push_back(animtest::Recorder());
    Play({grounded, punch, kick},
         {{"Punch", AnimParameterType::Trigger, 0}, {"Kick", AnimParameterType::Trigger, 0}});
    world.Step(kStep);
    animator->SetTrigger("Punch");
    world.Step(kStep);
    ASSERT_EQ(animator->GetNextStateInfo(0).name, "Punch");
    Take();
    animator->SetTrigger("Kick");
    world.Step(kStep);
    EXPECT_EQ(Take(), r.calls) << EnumName(r.interruption);
    EXPECT_EQ(Current(), r.current) << EnumName(r.interruption);
    EXPECT_EQ(animator->GetNextStateInfo(0).name, r.next) << EnumName(r.interruption);
  }
}

}  // namespace

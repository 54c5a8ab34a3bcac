/*
 * Checks when an animator calls out while it plays: animation events at times within a state, and
 * state behaviours on entry and exit. Each test builds a small graph in code, hands it to the
 * fixture's Play, moves time on in steps, then compares the recorded calls or the current state.
 * The calls gather in one shared list that Take returns and empties, so a comparison covers only
 * what happened since the previous Take.
 */
#include "platform/core/log.h"
#include "tests/platform_anim/anim_fixture.h"

using namespace engine;
using animtest::AfterExitTime;
using animtest::AnimTest;
using animtest::Recorder;
using animtest::State;
using animtest::To;

namespace {

// An eighth has an exact binary value, so steps add up without rounding: 4 make exactly 0.5 and 8
// make one loop of a state of length 1.
constexpr float kStep = 0.125f;

TEST_F(AnimTest, EventsFireOncePerLoopAtTheirTime) {
  AnimState walk = State("Walk", 1, true);
  walk.events.push_back({0.5f, "Foot", {}});
  Play({walk});
  Steps(24, kStep);  // three loops
  // The number after @ runs on across loops (0.5, 1.5, 2.5) rather than starting again at each
  // one.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Foot@0.5", "Foot@1.5", "Foot@2.5"}));
}

TEST_F(AnimTest, EventsPassedInOneLongStepAllFireInOrder) {
  AnimState walk = State("Walk", 1, true);
  // The events are added out of time order on purpose: the later one comes first here, yet the
  // calls must come by time, with the second loop's 0.25 last.
  walk.events.push_back({0.75f, "Hit", 2});
  walk.events.push_back({0.25f, "Hit", 1});
  Play({walk});
  animator->Step(1.5f);  // passes 0.25, 0.75 and 1.25
  EXPECT_EQ(Take(), (std::vector<std::string>{"Hit 1", "Hit 2", "Hit 1"}));
}

// Three seconds of steps run well past the end of this one-second state, so an event that repeated
// after the end would show up as an extra call.
TEST_F(AnimTest, EventsOfANonLoopingStateFireOnceAndAnEventAtZeroFiresOnEntry) {
  AnimState punch = State("Punch", 1);
  punch.events.push_back({0.0f, "Hit", 0});
  punch.events.push_back({0.5f, "Hit", 200});
  Play({punch});
  Steps(24, kStep);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Hit 0", "Hit 200"}));
}

TEST_F(AnimTest, EventWithoutReceiverIsAnErrorAndPlayGoesOn) {
  AnimState walk = State("Walk", 1, true);
  walk.events.push_back({0.5f, "RightFoot", {}});
  walk.events.push_back({0.5f, "Foot", {}});
  Play({walk});
  LogCapture log;
  // Four steps end exactly on 0.5, so an event counts as passed in the step that reaches its time.
  // Both events share that time, which shows that the unanswered one does not hold back the next.
  Steps(4, kStep);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Animation event RightFoot of state Walk on Robot has no receiver"}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Foot@0.5"}));
}

// Instant: the old state is left, then the new one entered. Blended: the target is entered when
// the blend starts and the source left when it ends.
TEST_F(AnimTest, StateBehavioursSeeEnterAndExitInOrder) {
  AnimState idle = State("Idle", 1, true);
  idle.behaviours.push_back(Recorder());
  idle.transitions.push_back(To("Attack1", {{"Attack", ConditionMode::If, 0}}));
  AnimState attack = State("Attack1", 0.5f);
  attack.behaviours.push_back(Recorder());
  attack.transitions.push_back(AfterExitTime("Idle", 1, 0.25f));
  Play({idle, attack}, {{"Attack", AnimParameterType::Trigger, 0}});

  world.Step(kStep);
  // Both behaviours are created before the first state is entered, including the one of Attack1,
  // which has not played yet.
  EXPECT_EQ(Take(), (std::vector<std::string>{"created", "created", "enter Idle layer 0"}));
  animator->SetTrigger("Attack");
  world.Step(kStep);
  EXPECT_EQ(Take(), (std::vector<std::string>{"exit Idle", "enter Attack1 layer 0"}));
  Steps(4, kStep);  // Attack1 ends; the blend back to Idle starts
  EXPECT_EQ(Take(), (std::vector<std::string>{"enter Idle layer 0"}));
  // During the blend the source still counts as the current state, although the target has already
  // been entered. The next two steps cover the blend's 0.25.
  EXPECT_EQ(Current(), "Attack1");
  Steps(2, kStep);
  EXPECT_EQ(Take(), (std::vector<std::string>{"exit Attack1"}));
  EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimTest, PlayLeavesTheCurrentStateForTheNamedOne) {
  AnimState idle = State("Idle", 1, true);
  idle.behaviours.push_back(Recorder());
  AnimState hit = State("Hit", 1);
  hit.behaviours.push_back(Recorder());
  Play({idle, hit});
  world.Step(kStep);
  Take();
  animator->Play("Hit");
  // No step lies between Play and this check: the exit and the entry happen inside the call
  // itself.
  EXPECT_EQ(Take(), (std::vector<std::string>{"exit Idle", "enter Hit layer 0"}));
}

// Each animator playing a graph has its own behaviour instances.
class Counter : public StateBehaviour {
 public:
  int entries = 0;
  void OnStateEnter(Animator& a, const AnimStateInfo&, int) override {
    ++entries;
    animtest::Calls().push_back(a.gameObject().Name() + " " + std::to_string(entries));
  }
};

TEST_F(AnimTest, EachAnimatorHasItsOwnStateBehaviours) {
  AnimState idle = State("Idle", 1, true);
  // The factory makes a new Counter on each call. If both animators shared one instance, the calls
  // would read Robot 1, Enemy 2, Robot 3.
  idle.behaviours.push_back({"Counter", [] { return std::make_unique<Counter>(); }});
  Play({idle});
  GameObject* other = world.CreateObject("Enemy");
  other->AddComponent<Animator>()->SetGraph(graph);
  world.Step(kStep);
  // Playing the state that is already current enters it again, which raises this animator's own
  // count to 2.
  animator->Play("Idle");
  EXPECT_EQ(Take(), (std::vector<std::string>{"Robot 1", "Enemy 1", "Robot 2"}));
}

// An animated object deactivated and activated again starts over: entry state, defaults.
TEST_F(AnimTest, ReactivatedGraphRestartsAtItsEntryStateWithDefaultParameters) {
  AnimState idle = State("Idle", 1, true);
  idle.behaviours.push_back(Recorder());
  idle.transitions.push_back(To("Forward", {{"Forward", ConditionMode::If, 0}}));
  Play({idle, State("Forward", 2, true)}, {{"Forward", AnimParameterType::Bool, 0},
                                           {"Backwards", AnimParameterType::Bool, 0}});
  animator->SetBool("Forward", true);
  animator->SetBool("Backwards", true);
  Steps(3, kStep);
  ASSERT_EQ(Current(), "Forward");
  Take();

  object->SetActive(false);
  Steps(2, kStep);  // an inactive animator does not play
  object->SetActive(true);
  // The reset is visible as soon as the object is active again, before any step; the entry
  // callback follows only with the next step.
  EXPECT_EQ(Current(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FALSE(animator->GetBool("Forward"));
  EXPECT_FALSE(animator->GetBool("Backwards"));
  world.Step(kStep);
  // No "created" appears here, so the behaviour instance outlives the deactivation and is entered
  // again.
  EXPECT_EQ(Take(), (std::vector<std::string>{"enter Idle layer 0"}));
  EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimTest, DisablingTheAnimatorAloneAlsoRestartsIt) {
  Play({State("Idle", 1, true), State("Hit", 1)});
  animator->Play("Hit");
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_EQ(Current(), "Idle");
}

// A behaviour that deactivates the object on entry stops the step cleanly.
class Deactivator : public StateBehaviour {
 public:
  void OnStateEnter(Animator& a, const AnimStateInfo&, int) override { a.gameObject().SetActive(false); }
};

TEST_F(AnimTest, CallbackThatDeactivatesTheObjectEndsTheStep) {
  AnimState idle = State("Idle", 1, true);
  idle.behaviours.push_back({"Deactivator", [] { return std::make_unique<Deactivator>(); }});
  // An event at time 0 would normally fire on entry, right after the behaviour has switched the
  // object off, so it shows whether the rest of the step is dropped.
  idle.events.push_back({0.0f, "Foot", {}});
  Play({idle});
  world.Step(kStep);
  EXPECT_FALSE(object->ActiveInHierarchy());
  EXPECT_TRUE(Take().empty()) << "no event after the object went inactive";
}

}  // namespace

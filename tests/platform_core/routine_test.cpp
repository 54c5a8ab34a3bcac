/*
 * Runs coroutines and delayed calls on a Host component and reads back the steps they recorded. A
 * routine runs up to its first wait inside StartRoutine; after that the World resumes it as Step
 * or Advance moves the clock. The tests show what ends a routine early, how scaled and real time
 * differ, and how calls by name repeat and are cancelled. The last test uses a Clock alone to
 * check its limits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/log.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"

using namespace engine;

namespace coretest {

// A host that runs routines and records their steps.
class Host : public Behaviour {
  ENGINE_TYPE(Host, Behaviour)
 public:
  std::vector<std::string> steps;
  int ticks = 0;
  void Tick() { ++ticks; }
  void Other() {}
  static void Describe(TypeBuilder<Host>& t) {
    t.Operation("Tick", &Host::Tick);
    t.Operation("Other", &Host::Other);
  }

  // The name is taken by value because a coroutine keeps its parameters in its own frame; a
  // reference could outlive the caller's string while the routine waits.
  Routine Scaled(std::string name, float seconds) {
    steps.push_back(name + " begin");
    co_await WaitForSeconds(seconds);
    steps.push_back(name + " end");
  }
  Routine Real(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    steps.push_back("real end");
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame{};
      steps.push_back("frame " + std::to_string(i));
    }
  }
  // Awaiting another routine runs it to its end, waits included, before the line after the
  // co_await.
  Routine Outer() {
    steps.push_back("outer begin");
    co_await Scaled("inner", 0.1f);
    steps.push_back("outer end");
  }
  // Stopping from inside can't cut the running code short: it carries on to the next co_await and
  // is not resumed from there.
  Routine StopsItself() {
    steps.push_back("before stop");
    StopAllRoutines();
    co_await NextFrame{};
    steps.push_back("never");
  }
};
ENGINE_REGISTER(Host);

}  // namespace coretest

namespace {
using coretest::Host;

// The members initialise in the order declared, and each needs the one before it, so world has to
// stay first and host last.
struct RoutineTest : ::testing::Test {
  World world;
  GameObject* object = world.CreateObject("Host");
  Host* host = object->AddComponent<Host>();
};

TEST_F(RoutineTest, ARoutineDoesNothingUntilStartedThenRunsToItsFirstWait) {
  // Calling the coroutine only builds it; not even its first line has run until StartRoutine.
  Routine r = host->Scaled("a", 0.5f);
  EXPECT_TRUE(host->steps.empty());
  host->StartRoutine(std::move(r));
  EXPECT_EQ(host->steps, (std::vector<std::string>{"a begin"}));
  // The wait is 0.5 seconds: 0.4 leaves it pending, and one more frame of 0.1 completes it.
  world.Advance(0.4f, 0.1f);
  EXPECT_EQ(host->steps.size(), 1u);
  world.Advance(0.1f, 0.1f);
  EXPECT_EQ(host->steps.back(), "a end");
}

TEST_F(RoutineTest, RoutinesSideBySideKeepTheirOwnArguments) {
  host->StartRoutine(host->Scaled("slow", 0.3f));
  host->StartRoutine(host->Scaled("fast", 0.1f));
  world.Advance(0.5f, 0.1f);
  // Both begin in the order started but end by their own waits, fast after 0.1 and slow after 0.3
  // seconds.
  EXPECT_EQ(host->steps, (std::vector<std::string>{"slow begin", "fast begin", "fast end", "slow end"}));
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
  host->StartRoutine(host->Scaled("scaled", 0.2f));
  host->StartRoutine(host->Real(0.2f));
  world.clock().SetTimeScale(0);
  // Ten frames of 0.1 pass in real time while scaled time stands still, so just the real wait of
  // 0.2 runs out.
  world.Advance(1.0f, 0.1f);
  EXPECT_EQ(host->steps, (std::vector<std::string>{"scaled begin", "real end"}));
  world.clock().SetTimeScale(1);
  world.Advance(0.2f, 0.1f);
  EXPECT_EQ(host->steps.back(), "scaled end");
}

TEST_F(RoutineTest, RoutinesEndOnDeactivationButNotOnDisable) {
  host->StartRoutine(host->Frames(3));
  host->SetEnabled(false);
  world.Step(0.02f);
  EXPECT_EQ(host->steps, (std::vector<std::string>{"frame 0"})) << "disabling does not stop a routine";
  // Off and straight on again, with no frame in between: the routine ends at the deactivation, and
  // activating the object does not bring it back.
  object->SetActive(false);
  object->SetActive(true);
  world.Advance(0.1f, 0.02f);
  EXPECT_EQ(host->steps.size(), 1u) << "deactivation ends it for good";
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirHostAndCanBeStopped) {
  RoutineHandle a = host->StartRoutine(host->Frames(10));
  host->StartRoutine(host->Frames(10));
  EXPECT_EQ(world.routines().Count(), 2u);
  host->StopRoutine(a);
  EXPECT_EQ(world.routines().Count(), 1u);
  // The second routine is never stopped by hand; it goes when its host is destroyed at the end of
  // the frame.
  world.Destroy(object);
  world.Step(0.02f);
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, AwaitedRoutinesRunInsideTheirCaller) {
  host->StartRoutine(host->Outer());
  world.Advance(0.2f, 0.05f);
  EXPECT_EQ(host->steps, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(RoutineTest, ARoutineMayStopItselfSafely) {
  host->StartRoutine(host->StopsItself());
  // Five frames give the routine every chance to resume, yet "never" must not appear.
  world.Advance(0.1f, 0.02f);
  EXPECT_EQ(host->steps, (std::vector<std::string>{"before stop"}));
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  LogCapture log;
  object->SetActive(false);
  // The handle returned converts to false, so a caller can tell the refusal without reading the
  // log.
  EXPECT_FALSE(host->StartRoutine(host->Frames(1)));
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Routine couldn't be started because the game object 'Host' is inactive!"}));
}

TEST_F(RoutineTest, RepeatingCallsWithFirstDelayZeroCallAtOnceThenEveryInterval) {
  // With a first delay of zero the first call happens before InvokeRepeating returns, hence one
  // tick with no frame run.
  host->InvokeRepeating("Tick", 0, 1.0f);
  EXPECT_EQ(host->ticks, 1);
  EXPECT_TRUE(host->IsInvoking("Tick"));
  // Stops just short of the interval and then just past it, at 1.01, so that rounding in the
  // summed frames can't decide the result. Two more seconds reach 3.01 and add the calls due at 2
  // and 3, making four.
  world.Advance(0.99f, 0.01f);
  EXPECT_EQ(host->ticks, 1);
  world.Advance(0.02f, 0.01f);
  EXPECT_EQ(host->ticks, 2);
  world.Advance(2.0f, 0.01f);
  EXPECT_EQ(host->ticks, 4);
  world.clock().SetTimeScale(0);
  world.Advance(5.0f, 0.1f);
  EXPECT_EQ(host->ticks, 4) << "repeating calls count scaled time";
  // Given no name, this drops all the delayed calls of the host.
  host->CancelInvoke();
  world.clock().SetTimeScale(1);
  world.Advance(3.0f, 0.1f);
  EXPECT_EQ(host->ticks, 4);
  EXPECT_FALSE(host->IsInvoking("Tick"));
}

TEST_F(RoutineTest, DelayedCallsByNameCanBeCancelledOneByOne) {
  host->Invoke("Tick", 0.5f);
  host->Invoke("Other", 0.5f);
  EXPECT_TRUE(host->IsInvoking("Other"));
  host->CancelInvoke("Other");
  EXPECT_FALSE(host->IsInvoking("Other"));
  EXPECT_TRUE(host->IsInvoking("Tick"));
  world.Advance(0.6f, 0.1f);
  EXPECT_EQ(host->ticks, 1);
  // Without a name the question covers any pending call: Tick has run its one time and Other was
  // cancelled.
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(RoutineTest, ADelayedCallOfAnUnknownOperationIsReported) {
  LogCapture log;
  host->Invoke("Missing", 0.1f);
  world.Advance(0.2f, 0.1f);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Trying to Invoke method: Host.Missing couldn't be called."}));
}

}  // namespace

namespace {

// However large the time scale a script or a bug asks for, a frame stays a frame: the scale
// is clamped and the physics steps of one frame are capped, the excess dropped.
TEST(ClockLimits, TimeScaleIsClampedAndPhysicsStepsPerFrameAreCapped) {
  engine::Clock clock;
  struct Row {
    float asked, kept;
  };
  // One clock runs through the rows, so order counts: NaN is ignored and leaves the 2.5 set by the
  // row before it, while infinity is clamped like any other large value.
  for (Row row : {Row{1e9f, engine::Clock::kMaxTimeScale}, Row{-3, 0}, Row{2.5f, 2.5f},
                  Row{std::numeric_limits<float>::quiet_NaN(), 2.5f},  // ignored
                  Row{std::numeric_limits<float>::infinity(), engine::Clock::kMaxTimeScale}}) {
    clock.SetTimeScale(row.asked);
    EXPECT_EQ(clock.TimeScale(), row.kept) << row.asked;
  }
  clock.SetTimeScale(1e30f);
  clock.BeginFrame(10);  // a ten-second hitch at the fastest scale
  int steps = 0;
  // BeginFixedStep answers whether another step is due, and each one begun is closed with
  // EndFixedStep before asking again.
  while (clock.BeginFixedStep()) {
    clock.EndFixedStep();
    ++steps;
  }
  EXPECT_EQ(steps, engine::Clock::kMaxFixedStepsPerFrame);
  clock.SetTimeScale(1);
  // An ordinary frame of 0.02 is worth one step; any backlog kept from the hitch would show up
  // here as extra ones.
  clock.BeginFrame(0.02f);
  steps = 0;
  while (clock.BeginFixedStep()) {
    clock.EndFixedStep();
    ++steps;
  }
  EXPECT_EQ(steps, 1) << "what one frame could not step is not carried into the next";
}

}  // namespace

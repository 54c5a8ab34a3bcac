// Delayed calls and routines that fall due in the same frame: the order they run in, and what
// cancelling and stopping leave behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/id_map.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"

using namespace engine;

namespace coretest {

// Points at the running fixture's list and is null outside it. Caller writes through it without
// checking, so its operations and routines may run only while a SchedulingOrderTest exists.
std::vector<std::string>* g_calls = nullptr;

class Caller : public Behaviour {
  ENGINE_TYPE(Caller, Behaviour)
 public:
  std::string name;
  void A() { g_calls->push_back(name + ".A"); }
  void B() { g_calls->push_back(name + ".B"); }
  // Records itself before cancelling, so the list shows it ran even when nothing after it does.
  void CancelOthers() {
    g_calls->push_back(name + ".CancelOthers");
    if (victim) victim->CancelInvoke();
  }
  // Not owned, and null unless a test sets it; it must outlive any CancelOthers call that uses it.
  Caller* victim = nullptr;
  static void Describe(TypeBuilder<Caller>& t) {
    t.Operation("A", &Caller::A);
    t.Operation("B", &Caller::B);
    t.Operation("CancelOthers", &Caller::CancelOthers);
  }

  Routine AfterSeconds(float seconds) {
    co_await WaitForSeconds(seconds);
    g_calls->push_back(name + " seconds");
  }
  // Loops without end and relies on a zero wait still giving way until the next frame; if it went
  // straight on, Step would never return.
  Routine EveryZeroSeconds() {
    for (;;) {
      co_await WaitForSeconds(0);
      g_calls->push_back(name + " zero");
    }
  }
  Routine AfterFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    g_calls->push_back(name + " frames");
  }
};
ENGINE_REGISTER(Caller);

}  // namespace coretest

namespace {
using coretest::Caller;

struct SchedulingOrderTest : ::testing::Test {
  std::vector<std::string> calls;
  World world;
  // Make uses world, so these must be declared after it. They are built before the constructor
  // body sets g_calls, which works because Make itself records nothing.
  Caller* first = Make("first");
  Caller* second = Make("second");

  SchedulingOrderTest() { coretest::g_calls = &calls; }
  ~SchedulingOrderTest() override { coretest::g_calls = nullptr; }
  Caller* Make(const std::string& name) {
    auto* c = world.CreateObject(name)->AddComponent<Caller>();
    c->name = name;
    return c;
  }
};

TEST_F(SchedulingOrderTest, CallsDueInOneFrameRunEarliestFirstThenInTheOrderAsked) {
  second->Invoke("A", 0.03f);
  first->Invoke("B", 0.02f);
  first->Invoke("A", 0.03f);
  second->InvokeRepeating("B", 0.02f, 1.0f);
  world.Step(0.05f);
  // The two calls due at 0.02 come before the two due at 0.03, and within each pair the one asked
  // for first wins, although a single Step of 0.05 makes all four due.
  EXPECT_EQ(calls, (std::vector<std::string>{"first.B", "second.B", "second.A", "first.A"}));
  EXPECT_EQ(world.invokes().Count(), 1u) << "only the repeating call is left";
}

TEST_F(SchedulingOrderTest, ACallCancellingAnotherHostsDueCallsStopsThemInTheSameFrame) {
  first->victim = second;
  // Runs at 0.01, ahead of the victim's calls at 0.02. Those are already due in this frame too, so
  // the queue has to notice the cancelling while it is working through them.
  first->Invoke("CancelOthers", 0.01f);
  second->Invoke("A", 0.02f);
  second->InvokeRepeating("B", 0.02f, 0.02f);
  first->Invoke("A", 0.03f);
  world.Step(0.05f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first.CancelOthers", "first.A"}));
  EXPECT_FALSE(second->IsInvoking());
  EXPECT_EQ(world.invokes().Count(), 0u);
}

TEST_F(SchedulingOrderTest, ManyCancelledCallsLeaveThePendingOnesInOrder) {
  // Far more cancelled calls than pending ones: the queue sheds them and keeps the rest.
  for (int i = 0; i < 500; ++i) second->Invoke("A", 100.0f + static_cast<float>(i));
  // Asked for in the opposite order to their due times, so the result shows that the queue is
  // still sorted after the shedding.
  first->Invoke("B", 0.2f);
  first->Invoke("A", 0.1f);
  second->CancelInvoke();
  // Counts pending calls alone: the 500 cancelled ones no longer show, whether or not they have
  // been removed yet.
  EXPECT_EQ(world.invokes().Count(), 2u);
  world.Advance(0.3f, 0.05f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first.A", "first.B"}));
  EXPECT_EQ(world.invokes().Count(), 0u);
}

TEST_F(SchedulingOrderTest, RoutinesWakingInOneFrameResumeInTheOrderStartedWhateverTheyWaitFor) {
  // Puts the cap on a frame's length well above the 0.05 stepped below, so that both timed waits
  // can run out in that one frame.
  world.clock().SetMaximumDeltaTime(1);
  second->StartRoutine(second->AfterSeconds(0.03f));
  first->StartRoutine(first->AfterFrames(1));
  first->StartRoutine(first->AfterSeconds(0.01f));
  world.Step(0.05f);
  // Unlike delayed calls, routines do not resume by due time: the wait of 0.03 ends before the one
  // of 0.01 because its routine was started first.
  EXPECT_EQ(calls, (std::vector<std::string>{"second seconds", "first frames", "first seconds"}));
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(SchedulingOrderTest, StoppingOneRoutineOrOneObjectsRoutinesLeavesTheOthersRunning) {
  RoutineHandle a = first->StartRoutine(first->AfterSeconds(1));
  RoutineHandle b = first->StartRoutine(first->AfterFrames(3));
  RoutineHandle c = second->StartRoutine(second->AfterSeconds(1));
  first->StopRoutine(a);
  EXPECT_FALSE(world.routines().IsRunning(a));
  EXPECT_TRUE(world.routines().IsRunning(b));
  // Works by object and so ends c without its handle; b, on the other object, is the one left.
  world.routines().StopAllOn(second->gameObject());
  EXPECT_FALSE(world.routines().IsRunning(c));
  EXPECT_EQ(world.routines().Count(), 1u);
  // Runs past the one-second waits of a and c, so either would have recorded its line had it not
  // been stopped.
  world.Advance(1.5f, 0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first frames"}));
  EXPECT_FALSE(world.routines().IsRunning(b)) << "a routine that ended is not running";
}

TEST_F(SchedulingOrderTest, AZeroSecondWaitWakesOncePerFrameInTheOrderStarted) {
  first->StartRoutine(first->EveryZeroSeconds());
  second->StartRoutine(second->AfterFrames(2));
  world.Step(0.02f);
  world.clock().SetTimeScale(0);  // a wait of nothing runs out even while time stands still
  world.Step(0.02f);
  // In the first frame only the zero wait ends. In the second it ends once more, ahead of the
  // two-frame wait, which was started later.
  EXPECT_EQ(calls, (std::vector<std::string>{"first zero", "first zero", "second frames"}));
}

TEST_F(SchedulingOrderTest, AStoppedRoutinesHandleNeverNamesTheRoutineStartedInItsPlace) {
  RoutineHandle stopped = first->StartRoutine(first->AfterSeconds(1));
  first->StopRoutine(stopped);
  RoutineHandle next = first->StartRoutine(first->AfterSeconds(1));
  EXPECT_FALSE(world.routines().IsRunning(stopped));
  // Stopping through an old handle does nothing, so a host may keep one without harming whatever
  // was started later.
  first->StopRoutine(stopped);
  EXPECT_TRUE(world.routines().IsRunning(next));
  EXPECT_FALSE(stopped == next);
}

TEST_F(SchedulingOrderTest, AHostWithManyCallsAndRoutinesCancelsAndStopsEachAndItsPlaceStartsClean) {
  // More calls and routines on one host than its index keeps in place.
  for (int i = 1; i <= 5; ++i) {
    first->Invoke("A", 0.1f * static_cast<float>(i));
    first->Invoke("B", 0.1f * static_cast<float>(i));
    first->StartRoutine(first->AfterSeconds(0.1f * static_cast<float>(i)));
  }
  second->Invoke("A", 0.05f);
  first->CancelInvoke("A");
  EXPECT_FALSE(first->IsInvoking("A"));
  EXPECT_TRUE(first->IsInvoking("B"));
  // Of the eleven calls asked for, the five named A on first are gone, leaving its five named B
  // and the one on second.
  EXPECT_EQ(world.invokes().Count(), 6u);
  world.routines().StopAllOn(first->gameObject());
  EXPECT_EQ(world.routines().Count(), 0u);
  // At 0.25 seconds the B calls due at 0.1 and 0.2 have run; those for 0.3, 0.4 and 0.5 are still
  // pending when the object is destroyed.
  world.Advance(0.25f, 0.05f);
  EXPECT_EQ(calls, (std::vector<std::string>{"second.A", "first.B", "first.B"}));

  // The object goes with calls pending; one made after it (in its place in the indexes) has none.
  world.Destroy(&first->gameObject());
  world.Step(0.01f);
  calls.clear();
  Caller* third = Make("third");
  EXPECT_FALSE(third->IsInvoking());
  EXPECT_EQ(world.invokes().Count(), 0u);
  third->Invoke("A", 0.01f);
  third->StartRoutine(third->AfterFrames(1));
  world.Advance(1.0f, 0.05f);
  // Both fall due in the first frame of 0.05, where waiting routines resume before delayed calls
  // run, so the routine's line comes first.
  EXPECT_EQ(calls, (std::vector<std::string>{"third frames", "third.A"}));
}

TEST(IdMapTest, AnEntryOfAnObjectThatWentNeverReadsAsTheNextOneInItsSlot) {
  IdLists lists;
  // Both ids share slot 7 and differ in the second number, as when a new object takes the place of
  // a destroyed one.
  const ObjectId gone{7, 1}, next{7, 2};
  for (uint32_t i = 0; i < 5; ++i) lists.Take(gone).push_back(i);  // past the places kept in place
  ASSERT_EQ(lists.Find(gone)->size(), 5u);
  // Find has to compare the whole id and not just the slot, or the new object would see the old
  // one's five entries.
  EXPECT_EQ(lists.Find(next), nullptr);
  // Take, unlike Find, makes the list when there is none. Here it also claims the slot, which
  // drops what gone had stored; that is why the size below is 1 and not 2.
  EXPECT_TRUE(lists.Take(next).empty());
  EXPECT_EQ(lists.Find(gone), nullptr);
  lists.Take(next).push_back(9);
  EXPECT_EQ(lists.Find(next)->back(), 9u);
  EXPECT_EQ(lists.size(), 1u);
  lists.Erase(next);
  EXPECT_EQ(lists.Find(next), nullptr);
  EXPECT_EQ(lists.size(), 0u);
}

}  // namespace

/*
 * Drives a World through creation, activation, frames and destruction, and compares what Recorder
 * components wrote with the expected call order. Adding, activating and deactivating act at once
 * unless a batch is open, while destruction waits for the end of a Step. The later tests cover
 * handles to destroyed objects, look-ups by name, path and tag, and reparenting. Since the record
 * is one static list, a test has to empty it between steps to see just the calls of the latest
 * one.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "tests/platform_core/recorder.h"

using namespace engine;
using coretest::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  // The list outlives each test's World, so entries left by an earlier test would otherwise turn
  // up in this one's first comparison.
  void SetUp() override { Recorder::Calls().clear(); }
  // Plain auto makes a copy here; with a reference, the clear below would empty the result too.
  std::vector<std::string> Take() {
    auto calls = Recorder::Calls();
    Recorder::Calls().clear();
    return calls;
  }
  // The label is set after AddComponent returns, so a call made during the adding is recorded
  // under the default "r". Tests that care about labels drop those entries with Take or add inside
  // a batch.
  Recorder* Add(GameObject* o, const std::string& label) {
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  World world;
};

// One table of the whole lifecycle: each step and the calls it must produce, in order.
TEST_F(LifecycleTest, CallsInOrderThroughCreateActivateDeactivateDestroy) {
  GameObject* a = world.CreateObject("A");
  // Switched off before the component is added, so that the first row can show adding without
  // Awake.
  a->SetActive(false);
  Recorder* r = nullptr;
  struct Row {
    const char* step;
    std::function<void()> act;
    std::vector<std::string> calls;
  };
  // The rows form one history and can't be reordered: the first assigns r, which later lambdas
  // reach by reference, and each starts from the state the one before it left.
  std::vector<Row> rows = {
      {"added to an inactive object: nothing", [&] { r = a->AddComponent<Recorder>(); }, {}},
      {"activated: awake then enable", [&] { a->SetActive(true); }, {"r:Awake", "r:OnEnable"}},
      {"first frame: start", [&] { world.Step(0.02f); }, {"r:Start"}},
      {"deactivated", [&] { a->SetActive(false); }, {"r:OnDisable"}},
      {"re-activated: enable only, no second awake", [&] { a->SetActive(true); }, {"r:OnEnable"}},
      {"next frame: no second start", [&] { world.Step(0.02f); }, {}},
      {"disabled", [&] { r->SetEnabled(false); }, {"r:OnDisable"}},
      {"enabled", [&] { r->SetEnabled(true); }, {"r:OnEnable"}},
      {"destroy: nothing until the end of the frame", [&] { world.Destroy(a); }, {}},
      {"end of frame: disable then destroy", [&] { world.Step(0.02f); }, {"r:OnDisable", "r:OnDestroy"}},
  };
  for (auto& row : rows) {
    row.act();
    // Take also empties the list, so a call that comes too early or too late fails the row in
    // which it happened.
    EXPECT_EQ(Take(), row.calls) << row.step;
  }
}

TEST_F(LifecycleTest, ActivationPropagatesThroughTheSubtreeInOrder) {
  GameObject* root = world.CreateObject("Root");
  GameObject* child = world.CreateObject("Child", root);
  GameObject* grandchild = world.CreateObject("Grandchild", child);
  Add(root, "root");
  Add(child, "child");
  Add(grandchild, "grand");
  // Runs a frame so that Start is behind all three components, then drops the set-up calls; only
  // the activation changes below are compared.
  world.Step(0.02f);
  Take();

  root->SetActive(false);
  EXPECT_FALSE(grandchild->ActiveInHierarchy());
  // ActiveSelf is the object's own switch and stays on; ActiveInHierarchy also needs its ancestors
  // to be active.
  EXPECT_TRUE(grandchild->ActiveSelf());
  EXPECT_EQ(Take(), (std::vector<std::string>{"root:OnDisable", "child:OnDisable", "grand:OnDisable"}));

  // A child switched off on its own stays off when its parent comes back.
  child->SetActive(false);
  root->SetActive(true);
  // The list also shows that switching off the child under an inactive root recorded nothing, as
  // its component had already been disabled.
  EXPECT_EQ(Take(), (std::vector<std::string>{"root:OnEnable"}));
  EXPECT_FALSE(grandchild->ActiveInHierarchy());
  child->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"child:OnEnable", "grand:OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateAndInactiveObjectsGetNoUpdates) {
  GameObject* a = world.CreateObject("A");
  Recorder* r = Add(a, "a");
  world.Step(0.02f);
  EXPECT_EQ(r->updates, 1);
  EXPECT_EQ(r->fixedUpdates, 1);
  a->SetActive(false);
  world.Step(0.02f);
  EXPECT_EQ(r->updates, 1);
  // Now the object comes back active but its component is off, which must hold back updates just
  // as an inactive object does.
  r->SetEnabled(false);
  a->SetActive(true);
  world.Step(0.02f);
  EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, ObjectsBuiltInABatchWakeOnlyWhenTheBatchCloses) {
  GameObject* a = nullptr;
  {
    // The inner braces matter: the batch closes when this goes out of scope, and the calls held
    // back come out there.
    World::Batch batch(world);
    a = world.CreateObject("A");
    Add(a, "a");
    GameObject* b = world.CreateObject("B", a);
    Add(b, "b");
    EXPECT_TRUE(Take().empty());
  }
  // Each object finishes both Awake and OnEnable before the next begins, parent first.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

TEST_F(LifecycleTest, HandlesReadAbsentOnceTheTargetIsDestroyed) {
  GameObject* a = world.CreateObject("A");
  Recorder* r = Add(a, "a");
  Ref<GameObject> object(a);
  Ref<Recorder> component(r);
  world.Destroy(a);
  EXPECT_TRUE(object) << "still there until the end of the frame";
  EXPECT_TRUE(a->IsDestroyScheduled());
  world.Step(0.02f);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_EQ(object.Get(), nullptr);
  // A new object in the same slot is not mistaken for the old one.
  GameObject* b = world.CreateObject("B");
  EXPECT_FALSE(object);
  // Equality must tell the two apart as well, even where b took over the slot that the destroyed
  // object had.
  EXPECT_NE(Ref<GameObject>(b), object);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  GameObject* a = world.CreateObject("A");
  Ref<GameObject> ref(a);
  world.Destroy(a, 0.5f);
  world.Advance(0.4f, 0.1f);
  EXPECT_TRUE(ref);
  world.clock().SetTimeScale(0);
  world.Advance(1.0f, 0.1f);
  EXPECT_TRUE(ref) << "paused time does not count";
  world.clock().SetTimeScale(1);
  // Scaled time now stands at 0.4 + 0 + 0.2 = 0.6 seconds, past the 0.5 asked for; the paused
  // second added nothing.
  world.Advance(0.2f, 0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  GameObject* a = world.CreateObject("A");
  Recorder* r = Add(a, "a");
  Ref<Recorder> ref(r);
  world.Step(0.02f);
  Take();
  // Passing the component and not its object removes just the component, again at the end of the
  // frame.
  world.Destroy(r);
  world.Step(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(a));
}

TEST_F(LifecycleTest, LookUpsFindActiveObjectsByNamePathAndTag) {
  GameObject* level = world.CreateObject("Level");
  GameObject* spawn = world.CreateObject("Spawn", level);
  GameObject* enemy = world.CreateObject("Enemy", level);
  enemy->SetTag("Enemy");
  GameObject* enemy2 = world.CreateObject("Enemy2");
  enemy2->SetTag("Enemy");
  Add(enemy, "e");
  // A bare name finds an object at any depth, a path must follow the hierarchy from parent to
  // child, and a leading slash starts at a root.
  EXPECT_EQ(world.Find("Spawn"), spawn);
  EXPECT_EQ(world.Find("Level/Spawn"), spawn);
  EXPECT_EQ(world.Find("/Level/Enemy"), enemy);
  EXPECT_EQ(world.Find("Spawn/Level"), nullptr);
  // Two objects carry the tag; the one created first is returned.
  EXPECT_EQ(world.FindWithTag("Enemy"), enemy);
  EXPECT_EQ(world.FindAllWithTag("Enemy").size(), 2u);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), enemy->GetComponent<Recorder>());
  // The Recorder sits on a sibling, which a search up through the parents does not visit.
  EXPECT_EQ(spawn->GetComponentInParent<Recorder>(), nullptr);
  EXPECT_EQ(level->GetComponentInChildren<Recorder>(), enemy->GetComponent<Recorder>());
  // From here the look-ups pass over enemy: the tag search moves on to enemy2, and a component
  // search finds it only when asked, with true, to include inactive objects.
  enemy->SetActive(false);
  EXPECT_EQ(world.Find("Enemy"), nullptr);
  EXPECT_EQ(world.FindWithTag("Enemy"), enemy2);
  EXPECT_EQ(level->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(level->GetComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldOrLocalPlacement) {
  GameObject* parent = world.CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(math::Euler(0, 90, 0));
  GameObject* child = world.CreateObject("Child");
  child->transform().SetPosition({0, 0, 5});

  // With true the world position is kept and the local one recomputed; with false the local values
  // are kept and the object moves along with its new parent.
  child->transform().SetParent(&parent->transform(), true);
  EXPECT_TRUE(math::Approximately(child->transform().Position(), Vector3(0, 0, 5)));
  // Detaching with true leaves the child at (0,0,5) in the world, so those are also its local
  // values when it is attached again below.
  child->transform().SetParent(nullptr, true);
  child->transform().SetParent(&parent->transform(), false);
  // Local (0,0,5) under a parent turned 90 degrees about Y lands 5 to the parent's right.
  EXPECT_TRUE(math::Approximately(child->transform().Position(), Vector3(15, 0, 0)));
  // The child now hangs under the parent, so it no longer counts as a root.
  EXPECT_EQ(world.Roots().size(), 1u);
}

}  // namespace

// Object pools set up in content: preloaded copies, spawn and despawn with their notifications,
// delayed returns in scaled time that belong to one spawn, limits, and objects no pool made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/packages/pool/object_pool.h"
#include "platform/packages/pool/pools.h"
#include "platform/scene/content.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"

namespace pooltest {

using namespace engine;

// Counts what a pooled copy goes through.
class ShotLog final : public Behaviour {
  ENGINE_TYPE(ShotLog, Behaviour)
 public:
  // One list serves all copies, so calls from different objects land in a single sequence. It
  // outlives a test and has to be cleared before the next one.
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  std::string label = "shot";
  // The entry carries the name of the operation as registered in Describe, not the name of this
  // method.
  void Spawned() { Calls().push_back(label + ":OnSpawned"); }
  void Despawned() { Calls().push_back(label + ":OnDespawned"); }
  // The described field lets a template set its own label, which is how bullet and impact entries
  // are told apart. The two operations are the notifications a pool sends by name.
  static void Describe(TypeBuilder<ShotLog>& t) {
    t.Field("label", &ShotLog::label);
    t.Operation("OnSpawned", &ShotLog::Spawned);
    t.Operation("OnDespawned", &ShotLog::Despawned);
  }

 protected:
  void Awake() override { Calls().push_back(label + ":Awake"); }
  void OnEnable() override { Calls().push_back(label + ":OnEnable"); }
  void OnDisable() override { Calls().push_back(label + ":OnDisable"); }
};
ENGINE_REGISTER(ShotLog);

namespace {

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entries of the previous test would otherwise still be in the static list.
    ShotLog::Calls().clear();
    // Both templates are made before the scene is loaded, because the scene's pool refers to them
    // by the names given here.
    bullet = Content::TemplateFromText(world, "PoolBullet", R"({"name": "Bullet",
        "components": [{"type": "ShotLog", "fields": {"label": "bullet"}}]})");
    impact = Content::TemplateFromText(world, "PoolImpact", R"({"name": "Impact",
        "components": [{"type": "ShotLog", "fields": {"label": "impact"}}]})");
    // Bullets have three copies ready and no limit; impacts have one ready and may grow to two.
    // The counts in the tests rest on these numbers.
    ASSERT_TRUE(Content::LoadSceneText(world, R"({"objects": [{"name": "Pools", "components": [
        {"type": "ObjectPool", "fields": {"PoolName": "VBullet", "Items": [
          {"Template": {"template": "PoolBullet"}, "Preload": 3},
          {"Template": {"template": "PoolImpact"}, "Preload": 1, "Limit": 2}]}}]}]})",
                                       "pool-test"));
    world.Step(0.02f);
    pool = Pools::Find("VBullet");
    ASSERT_NE(pool, nullptr);
  }
  void Seconds(float s) { world.Advance(s, 0.1f); }
  // The place and the turn are fixed so that a test can check that a spawned copy was put exactly
  // there.
  GameObject* Fire() { return Pools::Spawn("VBullet", *bullet, {1, 2, 3}, math::Euler({0, 90, 0})); }

  World world;
  GameObject* bullet = nullptr;
  GameObject* impact = nullptr;
  ObjectPool* pool = nullptr;
  LogCapture log;
};

TEST_F(ObjectPoolTest, PreloadedCopiesWaitAsleepAndSpawnWithTheirNotification) {
  EXPECT_EQ(pool->CopyCount(*bullet), 3);
  EXPECT_EQ(pool->CopyCount(*impact), 1);
  EXPECT_EQ(pool->WaitingCount(), 4);
  // Not even Awake has run on the preloaded copies, which is why it shows up in the log of the
  // first spawn below.
  EXPECT_TRUE(ShotLog::Calls().empty()) << "waiting copies are not woken";

  GameObject* shot = Fire();
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->ActiveInHierarchy());
  EXPECT_TRUE(pool->IsSpawned(*shot));
  EXPECT_TRUE(Pools::IsSpawned(*shot));
  EXPECT_EQ(shot->transform().Position(), Vector3(1, 2, 3));
  EXPECT_NEAR(shot->transform().EulerAngles().y, 90, 1e-3f);
  // OnSpawned comes last, when the copy is already awake and enabled.
  EXPECT_EQ(ShotLog::Calls(), (std::vector<std::string>{"bullet:Awake", "bullet:OnEnable", "bullet:OnSpawned"}));

  ShotLog::Calls().clear();
  Pools::Despawn(*shot);
  EXPECT_FALSE(shot->ActiveSelf());
  EXPECT_FALSE(pool->IsSpawned(*shot));
  // OnDespawned comes before OnDisable, so a handler still runs while the copy is enabled.
  EXPECT_EQ(ShotLog::Calls(), (std::vector<std::string>{"bullet:OnDespawned", "bullet:OnDisable"}));

  GameObject* again = Fire();
  EXPECT_EQ(again, shot) << "the returned copy is reused";
  EXPECT_EQ(pool->CopyCount(*bullet), 3);
  EXPECT_EQ(ShotLog::Calls().back(), "bullet:OnSpawned");
}

TEST_F(ObjectPoolTest, ThePoolGrowsWithoutALimitAndRecyclesTheOldestAtOne) {
  std::vector<GameObject*> shots;
  // Three shots use up the preloaded copies and the other two are made on demand.
  for (int i = 0; i < 5; ++i) shots.push_back(Fire());
  EXPECT_EQ(pool->CopyCount(*bullet), 5);
  EXPECT_EQ(pool->SpawnedCount(), 5);

  // The first impact is the preloaded copy and the second a new one, which brings the template to
  // its limit of 2.
  GameObject* first = Pools::Spawn("VBullet", *impact, {}, {});
  GameObject* second = Pools::Spawn("VBullet", *impact, {}, {});
  // Clearing here leaves just the calls caused by the spawn at the limit.
  ShotLog::Calls().clear();
  GameObject* third = Pools::Spawn("VBullet", *impact, {}, {});
  EXPECT_EQ(third, first) << "at the limit the oldest copy out is taken back and reused";
  // The recycled copy goes through a full return and a full spawn. There is no second Awake,
  // because it is the same object, so per-spawn state has to be reset in the notifications.
  EXPECT_EQ(ShotLog::Calls(), (std::vector<std::string>{"impact:OnDespawned", "impact:OnDisable", "impact:OnEnable",
                                                        "impact:OnSpawned"}));
  EXPECT_EQ(pool->CopyCount(*impact), 2);
  EXPECT_TRUE(pool->IsSpawned(*second));
}

TEST_F(ObjectPoolTest, WithoutRecyclingASpawnAtTheLimitFails) {
  PoolItem item;
  item.Template = impact;
  item.Limit = 1;
  item.RecycleOldest = false;
  // Set up before it wakes, as content does.
  GameObject* holder = world.CreateObject("Sparks Pool");
  holder->SetActive(false);
  auto* sparks = holder->AddComponent<ObjectPool>();
  sparks->PoolName = "Sparks";
  sparks->Items = {item};
  holder->SetActive(true);
  // Activating the holder wakes the pool, and from then on it is found by its name.
  ASSERT_EQ(Pools::Find("Sparks"), sparks);
  EXPECT_NE(sparks->Spawn(*impact, {}, {}), nullptr);
  EXPECT_EQ(sparks->Spawn(*impact, {}, {}), nullptr);
  EXPECT_TRUE(log.Contains("Object pool \"Sparks\": all 1 copies of Impact are out; nothing spawned"));
}

TEST_F(ObjectPoolTest, ADelayedReturnBelongsToTheSpawnThatAskedForIt) {
  GameObject* shot = Fire();
  Pools::Despawn("VBullet", *shot, 2.0f);
  // One second of the two has passed, so the return is still pending.
  Seconds(1.0f);
  EXPECT_TRUE(pool->IsSpawned(*shot));
  Pools::Despawn(*shot);  // it hit something early
  GameObject* next = Fire();
  // The rest of the test means something only if the same copy came back, hence the ASSERT.
  ASSERT_EQ(next, shot);
  Pools::Despawn("VBullet", *next, 5.0f);
  // Now 2.5 seconds have passed since the first spawn asked for its return after 2, but only 1.5
  // of the second spawn's 5.
  Seconds(1.5f);  // the first return's time has passed
  EXPECT_TRUE(pool->IsSpawned(*next)) << "the earlier spawn's return does not take the new spawn back";
  // The second spawn has now been out for 5.1 seconds, just past its own delay of 5.
  Seconds(3.6f);
  EXPECT_FALSE(pool->IsSpawned(*next));
}

TEST_F(ObjectPoolTest, DelayedReturnsCountScaledTime) {
  GameObject* shot = Fire();
  Pools::Despawn("VBullet", *shot, 0.5f);
  world.clock().SetTimeScale(0);
  // With the time scale at 0 these two seconds add nothing to the delay of half a second.
  Seconds(2.0f);
  EXPECT_TRUE(pool->IsSpawned(*shot));
  world.clock().SetTimeScale(1);
  // The 0.6 leaves a tenth of a second of margin over the delay.
  Seconds(0.6f);
  EXPECT_FALSE(pool->IsSpawned(*shot));
}

TEST_F(ObjectPoolTest, ObjectsNoPoolMadeAreDestroyedWithAWarning) {
  struct Case {
    const char* name;
    void (*despawn)(GameObject&);
    const char* warning;
  };
  const Case cases[] = {
      {"to the named pool", [](GameObject& o) { Pools::Despawn("VBullet", o); },
       "Object pool \"VBullet\": Stray is not one of its objects; destroyed instead"},
      {"to whichever pool", [](GameObject& o) { Pools::Despawn(o); },
       "Stray was not spawned from an object pool; destroyed instead"},
      {"to a missing pool", [](GameObject& o) { Pools::Despawn("Nope", o); },
       "Object pool \"Nope\" does not exist; Stray destroyed instead"},
  };
  for (const Case& c : cases) {
    // A Ref turns false once its object is destroyed; a raw pointer would be left dangling and
    // could not be checked.
    Ref<GameObject> stray = world.CreateObject("Stray");
    c.despawn(*stray);
    // The destruction shows after a step, not straight after the call.
    world.Step(0.02f);
    EXPECT_FALSE(stray) << c.name;
    EXPECT_TRUE(log.Contains(c.warning)) << c.name;
  }
  EXPECT_EQ(Pools::Spawn("Nope", *bullet, {}, {}), nullptr);
  EXPECT_TRUE(log.Contains("Object pool \"Nope\" does not exist; Bullet not spawned"));
}

TEST_F(ObjectPoolTest, ATemplateNotListedIsAddedAndASpawnCanBeParented) {
  GameObject* muzzle = world.CreateObject("Muzzle");
  muzzle->transform().SetPosition({0, 5, 0});
  // This template is missing from the pool's Items, so the pool has to take it in at the first
  // spawn.
  GameObject* flash = Content::TemplateFromText(world, "PoolFlash", R"({"name": "Flash"})");
  GameObject* f = pool->Spawn(*flash, {0, 5, 1}, {}, muzzle);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Parent(), muzzle);
  // The position passed in is in world space: under a parent at (0, 5, 0) a local reading would
  // have ended at (0, 10, 1).
  EXPECT_EQ(f->transform().Position(), Vector3(0, 5, 1));
  Pools::Despawn(*f);
  EXPECT_EQ(f->Parent(), &pool->gameObject()) << "a waiting copy goes back under its pool";
  EXPECT_EQ(pool->CopyCount(*flash), 1);
}

TEST_F(ObjectPoolTest, CopiesDestroyedBySomeoneElseAreReplaced) {
  GameObject* shot = Fire();
  world.Destroy(shot);
  GameObject* waiting = nullptr;  // one of the two copies still waiting
  // The copies hang under the pool's object, so a waiting one is found among its children by name
  // and by being inactive. The shot is left out since it is already on its way to being destroyed.
  for (GameObject* child : pool->gameObject().Children())
    if (child != shot && child->Name() == "Bullet" && !child->ActiveSelf()) waiting = child;
  ASSERT_NE(waiting, nullptr);
  world.Destroy(waiting);
  world.Step(0.02f);
  // Of three copies, the one that was out and one that was waiting are gone.
  EXPECT_EQ(pool->CopyCount(*bullet), 1);
  for (int i = 0; i < 3; ++i) {
    GameObject* next = Fire();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->ActiveInHierarchy());
  }
  // The surviving copy is used first and two new ones fill the gap; the destroyed copies are
  // neither counted nor handed out.
  EXPECT_EQ(pool->CopyCount(*bullet), 3);
  EXPECT_EQ(pool->SpawnedCount(), 3);
}

}  // namespace
}  // namespace pooltest

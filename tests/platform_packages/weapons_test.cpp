// Projectile weapons in a small arena read from content: a turret whose look turns it towards
// its target within limits and whose launcher fires projectiles that hit what their mask
// allows, carry a damage record to it, leave their impact effect and go; the damage record
// reaching number receivers as a number; launcher and look removed at run time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/packages/pool/object_pool.h"
#include "platform/packages/pool/pools.h"
#include "platform/packages/weapons/damage_record.h"
#include "platform/packages/weapons/projectile.h"
#include "platform/packages/weapons/weapon_launcher.h"
#include "platform/packages/weapons/weapon_look.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/content.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"

namespace weapontest {

using namespace engine;

// Takes hits as a number (as the health components do) and as the whole record.
class HitLog final : public Behaviour {
  ENGINE_TYPE(HitLog, Behaviour)
 public:
  // One list serves every HitLog in the process, so hits on different objects stand in the order
  // they came. It outlives a test, which is why each user clears it first.
  static std::vector<std::string>& Hits() {
    static std::vector<std::string> hits;
    return hits;
  }
  // Written by TakeRecord alone, so a test can look at the point, direction and source that the
  // text in Hits() leaves out.
  DamageRecord last;
  void TakeRecord(const DamageRecord& d) {
    last = d;
    Hits().push_back(gameObject().Name() + " record " + std::to_string(d.Damage));
  }
  // The cast to int drops the fraction, so that 40 reads "40" and not "40.000000".
  void TakeNumber(float amount) { Hits().push_back(gameObject().Name() + " number " + std::to_string(int(amount))); }
  void TakeCount(int amount) { Hits().push_back(gameObject().Name() + " int " + std::to_string(amount)); }
  void TakeText(std::string) {}
  // SendMessage finds a method by the text given here, not by its C++ name, so each text must
  // match the sender's letter for letter. The four parameter types differ on purpose: record,
  // float, int and string.
  static void Describe(TypeBuilder<HitLog>& t) {
    t.Operation("TakeDamage", &HitLog::TakeRecord);
    t.Operation("RecieveDamage", &HitLog::TakeNumber);
    t.Operation("CountDamage", &HitLog::TakeCount);
    t.Operation("Shout", &HitLog::TakeText);
  }
};
ENGINE_REGISTER(HitLog);

// A receiver that only knows numbers, as an enemy that takes "TakeDamage" as a float.
class NumberOnly final : public Behaviour {
  ENGINE_TYPE(NumberOnly, Behaviour)
 public:
  // Adds up over messages: 40 and then 15 leave 55.
  float taken = 0;
  void Take(float amount) { taken += amount; }
  static void Describe(TypeBuilder<NumberOnly>& t) { t.Operation("TakeDamage", &NumberOnly::Take); }
};
ENGINE_REGISTER(NumberOnly);

namespace {

// Turret at the origin facing +z; the target 10 ahead on layer 9; a wall on layer 12.
constexpr const char* kArena = R"({"objects": [
  {"name": "Turret", "layer": 8, "components": [
     {"type": "SphereCollider", "fields": {"radius": 1.0}},
     {"type": "WeaponLook", "fields": {"Target": "Target", "TurnSpeed": 0, "MaxYaw": 45, "MaxPitch": 20}}],
   "children": [
     {"name": "Muzzle", "position": [0, 0, 0.5], "components": [
        {"type": "WeaponLauncher", "fields": {"ProjectileTemplate": {"template": "TestShell"},
          "Speed": 50, "Damage": 25, "FireRate": 2, "HitMask": 512}}]}]},
  {"name": "Target", "position": [0, 0, 10], "layer": 9, "components": [
     {"type": "BoxCollider", "fields": {"size": [2, 2, 2]}},
     {"type": "HitLog"}]},
  {"name": "Pools", "components": [
     {"type": "ObjectPool", "fields": {"PoolName": "Shells", "Items": [{"Template": {"template": "TestShell"}, "Preload": 2}]}}]}
]})";

// Loads the arena afresh for each test. The three pointers are borrowed from the world, so a test
// that destroys one of those objects must not use its pointer afterwards.
class WeaponTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HitLog::Hits().clear();
    PhysicsWorld::Of(world);
    // Templates are made before whatever names them: the spark before the shell that leaves it,
    // and both before the scene whose launcher and pool name the shell.
    Content::TemplateFromText(world, "TestSpark", R"({"name": "Spark"})");
    Content::TemplateFromText(world, "TestShell", R"({"name": "Shell", "components": [
        {"type": "Projectile", "fields": {"Radius": 0.1, "Lifetime": 2, "ImpactEffect": {"template": "TestSpark"}}}]})");
    ASSERT_TRUE(Content::LoadSceneText(world, kArena, "arena"));
    world.Step(0.02f);
    launcher = world.Find("Turret/Muzzle")->GetComponent<WeaponLauncher>();
    look = world.Find("Turret")->GetComponent<WeaponLook>();
    target = world.Find("Target");
  }
  // Time passes in steps of 0.02 s, in which a shot at 50 per second moves 1 unit.
  void Seconds(float s) { world.Advance(s, 0.02f); }
  // Looks at root objects only; an effect placed under a parent would not be counted.
  int Count(const std::string& name) const {
    int n = 0;
    for (GameObject* root : world.Roots())
      if (root->Name() == name) ++n;
    return n;
  }

  World world;
  WeaponLauncher* launcher = nullptr;
  WeaponLook* look = nullptr;
  GameObject* target = nullptr;
  LogCapture log;
};

TEST_F(WeaponTest, AProjectileHitsItsTargetWithTheRecordLeavesItsEffectAndGoes) {
  // A Ref reads as false once its object is destroyed, so it can still be asked after the hit,
  // when a plain pointer would dangle.
  Ref<GameObject> shell = launcher->Fire();
  ASSERT_TRUE(shell);
  EXPECT_NEAR(shell->GetComponent<Projectile>()->Velocity().z, 50, 1e-3f);
  // The shell starts at z 0.5 with radius 0.1 and the target's front face is at 10 - 1 = 9, so
  // they meet after 8.4 units, or about 0.17 s. The rest of the time is slack.
  Seconds(0.3f);  // 9 units at 50 per second
  EXPECT_EQ(HitLog::Hits(), (std::vector<std::string>{"Target record 25"}));
  const DamageRecord& d = target->GetComponent<HitLog>()->last;
  EXPECT_NEAR(d.Point.z, 9.0f, 0.15f) << "the front face of the target";
  EXPECT_NEAR(d.Direction.z, 1, 1e-4f);
  EXPECT_EQ(d.Source.Get(), world.Find("Turret")) << "the launcher's top-most object";
  EXPECT_FALSE(shell) << "a plain copy is destroyed";
  EXPECT_EQ(Count("Spark"), 1);
}

TEST_F(WeaponTest, ItNeverHitsTheObjectThatFiredIt) {
  launcher->HitMask.value = 0xFFFFFFFFu;  // the turret's own layer too; the muzzle is inside its sphere
  Ref<GameObject> shell = launcher->Fire();
  Seconds(0.3f);
  EXPECT_EQ(HitLog::Hits(), (std::vector<std::string>{"Target record 25"}));
  EXPECT_FALSE(shell);
}

TEST_F(WeaponTest, ItPassesLayersOutsideItsMaskAndExpiresAfterItsLifetime) {
  // The launcher's mask of 512 is bit 9 alone, the target's layer. A wall on layer 12 is therefore
  // passed, although it stands across the path from z 4.75 to 5.25.
  GameObject* wall = world.CreateObject("Wall");
  wall->SetLayer(12);
  wall->transform().SetPosition({0, 0, 5});
  wall->AddComponent<BoxCollider>()->SetSize({4, 4, 0.5f});
  // With the target active the shot would end at z 9 and its lifetime would never be tested.
  target->SetActive(false);
  Ref<GameObject> shell = launcher->Fire();
  // One second takes the shell to about 0.5 + 50 = 50.5, well behind the wall and still within its
  // 2 s lifetime.
  Seconds(1.0f);
  EXPECT_TRUE(shell) << "flying on through the wall";
  EXPECT_GT(shell->transform().Position().z, 40);
  // 2.1 s in all, just past the lifetime of 2.
  Seconds(1.1f);
  EXPECT_FALSE(shell) << "gone after its lifetime";
  EXPECT_TRUE(HitLog::Hits().empty());
  EXPECT_EQ(Count("Spark"), 0) << "no impact without a hit";
}

TEST_F(WeaponTest, TheLauncherKeepsItsFireRateAndNeedsATemplate) {
  // A rate of 2 means 0.5 s between shots. The call at 0.45 s is refused and the one at 0.51 s
  // succeeds, which also shows that a refused call does not start the wait again. ShotsFired
  // counts the two that left, not the four calls.
  EXPECT_NE(launcher->Fire(), nullptr);
  EXPECT_EQ(launcher->Fire(), nullptr) << "two shots per second";
  Seconds(0.45f);
  EXPECT_EQ(launcher->Fire(), nullptr);
  Seconds(0.06f);
  EXPECT_NE(launcher->Fire(), nullptr);
  EXPECT_EQ(launcher->ShotsFired(), 2);

  Seconds(0.52f);
  launcher->gameObject().SendMessage("Fire");
  EXPECT_EQ(launcher->ShotsFired(), 3) << "fired by name, as an animation event does";

  launcher->ProjectileTemplate = nullptr;
  // Waits out the fire rate first, so that the refusal can only come from the missing template.
  Seconds(0.52f);
  EXPECT_EQ(launcher->Fire(), nullptr);
  EXPECT_TRUE(log.Contains("Weapon launcher on Turret/Muzzle has no projectile template; nothing fired"));
}

TEST_F(WeaponTest, PooledProjectilesComeFromAndGoBackToTheirPool) {
  // A pool name is all that switches the launcher from plain copies to the scene's pool, which
  // holds two shells from the start.
  launcher->PoolName = "Shells";
  ObjectPool* pool = Pools::Find("Shells");
  Ref<GameObject> shell = launcher->Fire();
  ASSERT_TRUE(shell);
  EXPECT_TRUE(pool->IsSpawned(*shell));
  Seconds(0.3f);
  // Unlike a plain copy, the shell still exists after its hit, so the Ref stays true and only
  // IsSpawned tells that it is back.
  EXPECT_TRUE(shell) << "kept by the pool";
  EXPECT_FALSE(pool->IsSpawned(*shell));
  EXPECT_EQ(HitLog::Hits().size(), 1u);
  EXPECT_EQ(pool->SpawnedCount(), 1) << "the impact effect came from the same pool";
  // Brings the time since the first shot to 0.6 s, past the 0.5 s the fire rate asks for.
  Seconds(0.3f);
  GameObject* again = launcher->Fire();
  EXPECT_EQ(again, shell.Get()) << "reused";
  // The reused shell starts at the muzzle again, not where it last hit.
  EXPECT_NEAR(again->transform().Position().z, 0.5f, 1e-4f);
}

TEST_F(WeaponTest, TheLookTurnsTowardsItsTargetWithinItsLimits) {
  struct Case {
    const char* name;
    Vector3 at;
    float yaw;
    float pitch;
    bool onTarget;
  };
  // Yaw grows from +z towards +x. A target at (10, 0, 10) needs 45 degrees, exactly the limit, and
  // still counts as on target; one at (10, 0, 0) needs 90, so the look stops at 45 and is off. For
  // (-5, 5, 7.07) the yaw is atan(-5 / 7.07) = -35.26 and the pitch atan(5 / 8.66) = 30, which is
  // cut to 20. A height of 3.64 at distance 10 gives 20 degrees, just reached.
  const Case cases[] = {
      {"ahead", {0, 0, 10}, 0, 0, true},
      {"to the right", {10, 0, 10}, 45, 0, true},
      {"beyond the yaw limit", {10, 0, 0}, 45, 0, false},
      {"to the left, up", {-5, 5, 5 * 1.41421356f}, -35.26f, 30, false},  // pitch limited to 20
      {"above and ahead", {0, 3.64f, 10}, 0, 20, true},
  };
  for (const Case& c : cases) {
    target->transform().SetPosition(c.at);
    // A single step is enough because the arena sets TurnSpeed to 0, with which the look takes its
    // angle at once instead of turning gradually.
    world.Step(0.02f);
    const float pitch = std::min(c.pitch, 20.0f);
    EXPECT_NEAR(look->Angles().x, c.yaw, 0.2f) << c.name;
    EXPECT_NEAR(look->Angles().y, pitch, 0.2f) << c.name;
    EXPECT_EQ(look->OnTarget(), c.onTarget) << c.name;
  }
}

TEST_F(WeaponTest, TheLookTurnsAtItsSpeedAndBackToRestWithoutATarget) {
  look->TurnSpeed = 90;
  target->transform().SetPosition({10, 0, 10});
  world.Step(0.25f);  // a quarter second: 22.5 of the 45 degrees
  EXPECT_NEAR(look->Angles().x, 22.5f, 0.5f);
  EXPECT_FALSE(look->OnTarget());
  // The remaining 22.5 degrees take 0.25 s at 90 per second, so half a second is ample.
  Seconds(0.5f);
  EXPECT_NEAR(look->Angles().x, 45, 0.2f);
  world.Destroy(target);
  // Turning back through 45 degrees takes 0.5 s of this second.
  Seconds(1.0f);
  EXPECT_NEAR(look->Angles().x, 0, 0.2f) << "back to rest when the target is gone";
}

TEST_F(WeaponTest, LauncherAndLookCanBeRemovedAtRunTime) {
  // As a dying enemy does: its weapons go, its flying shots carry on.
  launcher->Fire();
  // Destroying a component takes only that component; the turret and its muzzle stay and are
  // looked up again below.
  world.Destroy(launcher);
  world.Destroy(look);
  world.Step(0.02f);
  EXPECT_EQ(world.Find("Turret/Muzzle")->GetComponent<WeaponLauncher>(), nullptr);
  EXPECT_EQ(world.Find("Turret")->GetComponent<WeaponLook>(), nullptr);
  // Nothing on the muzzle answers to "Fire" any more, and the option says that this is expected.
  world.Find("Turret/Muzzle")->SendMessage("Fire", {}, SendMessageOptions::DontRequireReceiver);
  Seconds(0.3f);
  EXPECT_EQ(HitLog::Hits(), (std::vector<std::string>{"Target record 25"}));
}

// Sends one record under several names to receivers of different types. Each gets it in the form
// its parameter asks for, with the damage standing in where a number is wanted.
TEST(DamageRecordArgument, ReachesRecordAndNumberReceiversAlike) {
  World world;
  LogCapture log;
  HitLog::Hits().clear();
  GameObject* enemy = world.CreateObject("Enemy");
  enemy->AddComponent<HitLog>();
  auto* plain = enemy->AddComponent<NumberOnly>();
  DamageRecord d;
  d.Damage = 40;
  const Arg arg = RecordArgOf(d);
  EXPECT_EQ(KindOf(arg), ArgKind::Record);
  EXPECT_EQ(Describe(arg), "DamageRecord 40");
  // Both components listen to this message: HitLog takes the whole record and NumberOnly takes 40
  // as a float.
  enemy->SendMessage(kTakeDamage, arg);
  enemy->SendMessage("RecieveDamage", arg);
  enemy->SendMessage("CountDamage", arg);
  EXPECT_EQ(HitLog::Hits(), (std::vector<std::string>{"Enemy record 40", "Enemy number 40", "Enemy int 40"}));
  EXPECT_EQ(plain->taken, 40) << "a float receiver of TakeDamage gets the record's number";

  enemy->SendMessage("Shout", arg);
  // The conversion goes one way: a bare number does not become a record, so HitLog's receiver logs
  // an error. NumberOnly still gets its 15, since one receiver's mismatch does not stop the
  // others.
  enemy->SendMessage(kTakeDamage, 15);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u) << "a text receiver, and a record receiver given a number";
  EXPECT_EQ(plain->taken, 55);
}

}  // namespace
}  // namespace weapontest

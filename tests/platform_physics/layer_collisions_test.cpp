// Volumes that never touch: layer pairs kept apart by the project's table, and single pairs told
// to ignore each other. They neither collide nor raise contacts or trigger events.
#include "physics_fixture.h"

#include <algorithm>

#include "platform/scene/layers.h"

namespace shiftbot_test {
namespace {

using Strings = std::vector<std::string>;

constexpr int kEnemy = 9;
constexpr int kBullet = 11;
constexpr int kEnemyApart = 12;  // kept apart from kBulletApart by the table
constexpr int kBulletApart = 13;

class LayerCollisionsTest : public PhysicsTest {
 protected:
  void SetUp() override { engine::Layers::SetCollide(kEnemyApart, kBulletApart, false); }
  void TearDown() override { engine::Layers::Reset(); }

  // A kinematic enemy with a capsule, listening.
  engine::Collider* Shooter(const std::string& name, Vector3 position, int layer = kEnemy) {
    engine::GameObject* o = Object(name, position);
    o->SetLayer(layer);
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    Body(o, true);
    Listen(o);
    return capsule;
  }
  // A bullet ball without gravity, listening: a solid body, or a kinematic trigger.
  engine::Collider* Bullet(const std::string& name, Vector3 position, bool trigger, int layer = kBullet) {
    engine::GameObject* o = Object(name, position);
    o->SetLayer(layer);
    auto* ball = o->AddComponent<engine::SphereCollider>();
    ball->SetRadius(0.2f);
    ball->SetTrigger(trigger);
    Body(o, trigger)->SetUseGravity(false);
    Listen(o);
    return ball;
  }
  Strings ContactsOf(const std::string& suffix) const {
    Strings out;
    for (const std::string& c : contacts)
      if (c.ends_with(suffix)) out.push_back(c);
    return out;
  }
};

TEST_F(LayerCollisionsTest, ABulletSpawnedInsideItsShooterTouchesItOnlyWhenNothingKeepsThemApart) {
  enum class Apart { Nothing, LayerTable, IgnoredPair };
  struct Row {
    const char* name;
    Apart apart;
    bool trigger;
    Strings contacts;  // of shooter and bullet number n, written "... n"
  };
  const std::vector<Row> rows = {
      {"solid, nothing apart", Apart::Nothing, false, {"Bullet0 hit Shooter0", "Shooter0 hit Bullet0"}},
      {"trigger, nothing apart", Apart::Nothing, true, {"Bullet1 enter Shooter1", "Shooter1 enter Bullet1"}},
      {"solid, layer table", Apart::LayerTable, false, {}},
      {"trigger, layer table", Apart::LayerTable, true, {}},
      {"solid, ignored pair", Apart::IgnoredPair, false, {}},
      {"trigger, ignored pair", Apart::IgnoredPair, true, {}},
  };
  // Each row's pair stands 10 m from the next, all in one world.
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const std::string n = std::to_string(i);
    const bool table = row.apart == Apart::LayerTable;
    engine::Collider* shooter = Shooter("Shooter" + n, {10.0f * i, 0, 0}, table ? kEnemyApart : kEnemy);
    engine::Collider* bullet = Bullet("Bullet" + n, {10.0f * i, 1, 0}, row.trigger, table ? kBulletApart : kBullet);
    if (row.apart == Apart::IgnoredPair) engine::Physics::IgnoreCollision(*bullet, *shooter);
  }
  Steps(2);
  for (size_t i = 0; i < rows.size(); ++i) {
    Strings got = ContactsOf(std::to_string(i));
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, rows[i].contacts) << rows[i].name;
  }
}

TEST_F(LayerCollisionsTest, AnIgnoredPairKeepsOtherPairsLastsThroughDisablingAndEndsWhenTold) {
  engine::Collider* shooter = Shooter("Shooter", {0, 0, 0});
  engine::Collider* bullet = Bullet("Bullet", {0, 1, 0}, false);
  Steps(1);
  ASSERT_FALSE(TakeContacts().empty()) << "already touching before the pair is ignored";

  engine::Physics::IgnoreCollision(*shooter, *bullet);
  Shooter("Other", {0, 0, 0.3f});  // a second enemy around the same bullet still touches it
  Steps(2);
  Strings got = TakeContacts();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (Strings{"Bullet hit Other", "Bullet unhit Shooter", "Other hit Bullet", "Shooter unhit Bullet"}));

  bullet->SetEnabled(false);
  bullet->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(ContactsOf("Shooter"), Strings{}) << "still ignored after the bullet's volume came back";
  TakeContacts();

  engine::Physics::IgnoreCollision(*shooter, *bullet, false);
  Steps(2);
  got = TakeContacts();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (Strings{"Bullet hit Shooter", "Shooter hit Bullet"}));
}

TEST_F(LayerCollisionsTest, ABodyFallsThroughAFloorOnALayerKeptApart) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10})->gameObject().SetLayer(kEnemyApart);
  engine::GameObject* ball = Object("Ball", {0, 1, 0});
  ball->SetLayer(kBulletApart);
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
  Body(ball);
  Steps(50);
  EXPECT_LT(ball->transform().Position().y, -1.0f);
}

// The simulation keeps its own copy of each volume's layer: a layer taken between two steps
// counts for the next query at once and for the next step's contacts.
TEST_F(LayerCollisionsTest, AVolumeTakingALayerKeptApartLeavesQueriesAtOnceAndContactsAtTheNextStep) {
  engine::BoxCollider* zone = Box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  zone->gameObject().SetLayer(kEnemyApart);
  Listen(&zone->gameObject());
  engine::Collider* bullet = Bullet("Bullet", {0, 1, 0}, false);
  Steps(1);
  std::vector<std::string> got = TakeContacts();
  std::sort(got.begin(), got.end());
  ASSERT_EQ(got, (Strings{"Bullet enter Zone", "Zone enter Bullet"}));

  auto rayFinds = [](int layer) { return engine::Physics::Raycast({0, 1, -5}, {0, 0, 1}, 10, engine::LayerMask{1u << layer}); };
  ASSERT_TRUE(rayFinds(kBullet));
  bullet->gameObject().SetLayer(kBulletApart);
  EXPECT_FALSE(rayFinds(kBullet)) << "the old layer, with no step in between";
  EXPECT_TRUE(rayFinds(kBulletApart)) << "the new layer, with no step in between";
  Steps(1);
  got = TakeContacts();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (Strings{"Bullet exit Zone", "Zone exit Bullet"}));
}

}  // namespace
}  // namespace shiftbot_test

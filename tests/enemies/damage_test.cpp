// Every enemy kind that levels place, as the game's content makes it: each takes the robot's
// "RecieveDamage" and a projectile's "TakeDamage" (its damage record's amount), dies once however
// many hits land in its last frame, counts one kill, and leaves the minimap; the sentry's launcher
// and look go with it.
#include <string>

#include "enemies/base_behaviour.h"
#include "enemies/shooting_behaviour.h"
#include "platform/packages/minimap/minimap_marker.h"
#include "platform/packages/weapons/damage_record.h"
#include "platform/packages/weapons/weapon_launcher.h"
#include "platform/packages/weapons/weapon_look.h"
#include "platform/scene/content.h"
#include "platform/scene/layers.h"
#include "platform/storage/resources.h"
#include "player/handler.h"
#include "player/health_manager.h"
#include "player/player_messages.h"
#include "tests/enemies/enemy_rig.h"

namespace enemies_test {
namespace {

class EnemyDamageTest : public EnemyRig {
 protected:
  EnemyDamageTest() {
    engine::Resources::SetContentFolder(SHIFTBOT_CONTENT_DIR);
    engine::Content::LoadProject(world);
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, kWallLayer);
    handler = world.CreateObject("Handler")->AddComponent<game::Handler>();
    handler->LevelKills = {99};
  }
  ~EnemyDamageTest() override { engine::Resources::SetContentFolder(""); }

  // The health an enemy has left, from whichever component keeps it.
  static float HealthOf(engine::GameObject& enemy) {
    if (auto* brain = enemy.GetComponent<game::BaseBehaviour>()) return brain->Health;
    return enemy.GetComponent<game::Healthmanager>()->Currenthalth;
  }
  static void Punch(engine::GameObject& enemy, int amount) {
    enemy.SendMessage(game::kRecieveDamage, amount, engine::SendMessageOptions::DontRequireReceiver);
  }
  static void Shoot(engine::GameObject& enemy, int amount) {
    engine::DamageRecord record;
    record.Damage = amount;
    enemy.SendMessage(engine::kTakeDamage, engine::RecordArgOf(record), engine::SendMessageOptions::DontRequireReceiver);
  }

  game::Handler* handler = nullptr;
};

TEST_F(EnemyDamageTest, EveryKindTakesBothHitsDiesOnceAndLeavesTheMinimap) {
  const char* const kinds[] = {"EnemyMelee", "EnemyShooter", "EnemyWildLizard", "EnemyRider", "EnemySentry"};
  int kills = 0;
  float x = 0;
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    engine::GameObject* enemy = engine::Content::Instantiate(world, kind, {x += 6, 0, 10}, engine::math::Identity());
    ASSERT_NE(enemy, nullptr);
    Frames(2);
    const float full = HealthOf(*enemy);
    ASSERT_GT(full, 100);
    Punch(*enemy, 60);
    Shoot(*enemy, 40);
    EXPECT_FLOAT_EQ(HealthOf(*enemy), full - 100);
    EXPECT_EQ(handler->Kills, kills);

    // Two killing blows in one frame: one death, one kill.
    auto* launcher = enemy->GetComponentInChildren<engine::WeaponLauncher>(true);
    auto* look = enemy->GetComponentInChildren<engine::WeaponLook>(true);
    Punch(*enemy, 10000);
    Shoot(*enemy, 10000);
    EXPECT_EQ(handler->Kills, ++kills);
    EXPECT_TRUE(enemy->GetComponent<engine::MinimapMarker>()->IsHidden());
    if (launcher) {
      EXPECT_TRUE(launcher->IsDestroyScheduled());
    }
    if (look) {
      EXPECT_TRUE(look->IsDestroyScheduled());
    }
    // A simple enemy goes; a walking one stays where it fell.
    EXPECT_EQ(enemy->IsDestroyScheduled(), enemy->GetComponent<game::BaseBehaviour>() == nullptr);
  }
}

// The content's layer table keeps a gunner's bullets off every enemy: a shot fired through the
// gunner's own body and past a brute standing in the line of fire reaches the player.
TEST_F(EnemyDamageTest, AGunnersBulletPassesThroughItselfAndAnotherEnemyAndHitsThePlayer) {
  engine::GameObject* gunner = engine::Content::Instantiate(world, "EnemyShooter", {0, 0, 0}, engine::math::Identity());
  engine::GameObject* brute = engine::Content::Instantiate(world, "EnemyMelee", {0, 0, 4}, engine::math::Identity());
  ASSERT_NE(gunner, nullptr);
  ASSERT_NE(brute, nullptr);
  engine::GameObject* player = &Box("Robot", {0, 1, 9}, {1.2f, 2, 1.2f}, engine::Layers::NameToLayer("Player"))->gameObject();
  player->AddComponent<game::Healthmanager>();
  handler->CurrentHealth = handler->MaxHealth = 100;
  auto* shooter = gunner->GetComponent<game::ShootingBehaviour>();
  auto* guard = brute->GetComponent<game::BaseBehaviour>();
  for (game::BaseBehaviour* enemy : {static_cast<game::BaseBehaviour*>(shooter), guard}) enemy->UpdateDelay = 100;
  Frames(2);
  const float gunnerHealth = shooter->Health, bruteHealth = guard->Health;

  shooter->accuracy = 1;
  shooter->View->Target = player;
  shooter->InstantiateBullet();
  Run(1);
  EXPECT_FLOAT_EQ(handler->CurrentHealth, 99);
  EXPECT_FLOAT_EQ(shooter->Health, gunnerHealth);
  EXPECT_FLOAT_EQ(guard->Health, bruteHealth);
}

}  // namespace
}  // namespace enemies_test

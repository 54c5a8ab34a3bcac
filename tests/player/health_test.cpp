// Health and damage by the damage message: the player's one health on the handler, shared by
// its forms, and the enemy that keeps its own and dies once.
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "platform/packages/minimap/minimap_marker.h"
#include "platform/ui/image.h"
#include "player/health.h"
#include "player/health_manager.h"
#include "player/player_messages.h"
#include "tests/player/forms_scene.h"

namespace player_test {
namespace {

using Names = std::vector<std::string>;

class Health : public FormsScene {
 protected:
  void Hit(engine::GameObject& object, float damage) {
    object.SendMessage(game::kRecieveDamage, damage, engine::SendMessageOptions::DontRequireReceiver);
  }
  float Bar() const { return Object("Health Bar").GetComponent<engine::Image>()->FillAmount(); }

  // An enemy with 300 of 300 health, its bar, its minimap marker and an explosion template.
  engine::GameObject& MakeEnemy() {
    engine::GameObject* enemy = World().CreateObject("Enemy");
    enemy->transform().SetPosition({4, 0, 6});
    auto* health = enemy->AddComponent<game::Healthmanager>();
    health->Enemy = true;
    health->MaxHealth = 300;
    health->Currenthalth = 300;
    health->HealthBar = World().CreateObject("Bar", enemy)->AddComponent<engine::Image>();
    health->ExplosionParticle = World().CreateTemplate("Explosion");
    enemy->AddComponent<engine::MinimapMarker>();
    return *enemy;
  }
  int Explosions() const {
    int n = 0;
    for (engine::GameObject* root : World().Roots()) n += root->Name() == "Explosion";
    return n;
  }
};

TEST_F(Health, ThePlayersFormsShareOneHealthAndLoseTheLevelOnceAtZero) {
  Load();
  Hit(Object("Robot"), 30);
  Handler().Transform_Robot_To_Lizard();
  Run(Handler().ChangeWait + kFrame);
  Hit(Object("Lizard"), 20);
  EXPECT_FLOAT_EQ(Handler().CurrentHealth, 50);
  EXPECT_FLOAT_EQ(Bar(), 0.5f);
  EXPECT_EQ(Controller().calls, Names{});

  Hit(Object("Lizard"), 49);
  EXPECT_EQ(Controller().calls, Names{});
  Hit(Object("Lizard"), 1);
  EXPECT_FLOAT_EQ(Bar(), 0);
  EXPECT_EQ(Controller().calls, Names{"OnLevelCheck 0 (saved coins none)"});
  EXPECT_EQ(game::GameManager::Instance().GameStatus, "Loose");

  // The level is lost: a later hit takes nothing and reports nothing.
  const float health = Handler().CurrentHealth;
  Hit(Object("Lizard"), 10);
  EXPECT_FLOAT_EQ(Handler().CurrentHealth, health);
  EXPECT_EQ(Controller().calls, Names{"OnLevelCheck 0 (saved coins none)"});
  EXPECT_FALSE(log.Contains("Game loose being called multiple times !"));
  EXPECT_TRUE(Object("Lizard").ActiveSelf()) << "the player's object stays";
}

TEST_F(Health, AnEnemySurvivesOneHitOf200Of300AndDiesOnceAtTheSecond) {
  Load();
  engine::GameObject& enemy = MakeEnemy();
  engine::Ref<engine::GameObject> handle = &enemy;
  auto* bar = enemy.GetComponentInChildren<engine::Image>();
  auto* marker = enemy.GetComponent<engine::MinimapMarker>();
  Hit(enemy, 200);
  EXPECT_NEAR(bar->FillAmount(), 1.0f / 3, 1e-6f);
  EXPECT_EQ(Handler().Kills, 0);
  EXPECT_EQ(Explosions(), 0);
  EXPECT_FALSE(marker->IsHidden());

  // Two more hits in the same frame: one death.
  Hit(enemy, 200);
  Hit(enemy, 200);
  EXPECT_EQ(Handler().Kills, 1);
  EXPECT_EQ(Explosions(), 1);
  EXPECT_TRUE(marker->IsHidden()) << "the dead enemy leaves the minimap at once";
  engine::GameObject* explosion = World().Roots().back();
  EXPECT_EQ(explosion->transform().Position(), engine::Vector3(4, 0, 6));
  World().Step(kFrame);
  EXPECT_FALSE(handle) << "the enemy is gone at the end of the frame";
}

TEST_F(Health, AnObjectWithOnlyHealthTakesHitsWithoutEffect) {
  Load();
  engine::GameObject* rock = World().CreateObject("Rock");
  rock->AddComponent<game::Health>();
  Hit(*rock, 500);
  rock->SendMessage(game::kRecieveDamage, 500);  // it answers: a required receiver is there
  EXPECT_FLOAT_EQ(Handler().CurrentHealth, 100);
  EXPECT_EQ(Handler().Kills, 0);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace player_test

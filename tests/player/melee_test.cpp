// The robot's melee: the hit box opened by the attack clip damages the first thing it touches
// when that is a target, and each attack locks and gives back only its own button.
#include <string>

#include "platform/ui/button.h"
#include "player/hit_box_damage.h"
#include "player/robot_attacks.h"
#include "tests/player/robot_rig.h"

namespace robot_test {
namespace {

class MeleeTest : public RobotRig {
 protected:
  void BuildMelee() {
    BuildRobot();
    body->SetKinematic(true);  // the stand-in stays where it is put
    robot->GetComponent<MotorDriver>()->SetEnabled(false);
    engine::GameObject* hand = world.CreateObject("Fist", robot);
    hand->SetLayer(13);
    hand->transform().SetLocalPosition({0, 1.2f, 0.8f});
    hitBox = hand->AddComponent<engine::BoxCollider>();
    hitBox->SetSize({0.4f, 0.4f, 0.6f});
    hitBox->SetTrigger(true);
    hitBox->SetEnabled(false);
    attacks = hand->AddComponent<game::RobotAttacks>();
    attacks->_Mask.value = 1u << kEnemyLayer;
    attacks->collider = hitBox;
    attacks->anim = animator;
    attacks->TimeToActivateButtons = 1;
    punchButton = world.CreateObject("Punch Button")->AddComponent<engine::Button>();
    kickButton = world.CreateObject("Kick Button")->AddComponent<engine::Button>();
    attacks->Punch = punchButton;
    attacks->Kick = kickButton;
    motor->Attack = attacks;
    Frames(1);
  }
  // The clip's impact event.
  void Swing() {
    motor->EnableCollider();
    Frames(2);
  }

  engine::BoxCollider* hitBox = nullptr;
  game::RobotAttacks* attacks = nullptr;
  engine::Button *punchButton = nullptr, *kickButton = nullptr;
};

TEST_F(MeleeTest, TheFirstContactEndsTheSwingAndOnlyTargetsTakeTheHit) {
  struct Row {
    std::string name;
    int layer;
    std::vector<std::string> damage;
  };
  const Row rows[] = {
      {"an enemy takes 200", kEnemyLayer, {"Thing 200"}},
      {"a wall takes nothing", kObstacleLayer, {}},
      {"the ground layer takes nothing", kGroundLayer, {}},
  };
  BuildMelee();
  for (const Row& row : rows) {
    DamageRecorder* thing = Target("Thing", {0, 1.2f, 1.2f}, row.layer);
    Frames(1);
    damage.clear();
    log.Clear();
    Swing();
    EXPECT_EQ(damage, row.damage) << row.name;
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), std::vector<std::string>{"Thing"}) << row.name;
    EXPECT_FALSE(hitBox->Enabled()) << row.name;
    world.Destroy(&thing->gameObject());
    Frames(1);
  }
}

TEST_F(MeleeTest, AWallTouchedFirstEndsTheSwingBeforeTheEnemyIsReached) {
  BuildMelee();
  engine::BoxCollider* wall = Box("Wall", {0, 1.2f, 1.0f}, {2, 2, 0.1f}, kObstacleLayer);
  DamageRecorder* enemy = Target("Enemy", {0, 1.2f, 4}, kEnemyLayer);
  Frames(1);
  Swing();
  // The enemy steps into reach only after the wall closed the hit box.
  enemy->transform().SetPosition({0.5f, 1.2f, 1.2f});
  Frames(2);
  EXPECT_TRUE(damage.empty());
  EXPECT_EQ(log.Texts(engine::LogLevel::Info), std::vector<std::string>{"Wall"});
  // Without the wall the next swing lands.
  world.Destroy(&wall->gameObject());
  Frames(1);
  Swing();
  EXPECT_EQ(damage, std::vector<std::string>{"Enemy 200"});
}

TEST_F(MeleeTest, ASwingWithoutTheImpactEventDealsNoDamage) {
  BuildMelee();
  Target("Enemy", {0, 1.2f, 1.2f}, kEnemyLayer);
  attacks->Punchit();
  Frames(30);
  EXPECT_TRUE(damage.empty());
  EXPECT_FALSE(hitBox->Enabled());
}

TEST_F(MeleeTest, EachAttackLocksAndGivesBackOnlyItsOwnButton) {
  BuildMelee();
  attacks->Punchit();
  EXPECT_TRUE(animator->GetTrigger("Punch"));
  EXPECT_FALSE(punchButton->Interactable());
  EXPECT_TRUE(kickButton->Interactable());
  Frames(25);  // half a second
  attacks->Kickit();
  EXPECT_FALSE(kickButton->Interactable());
  Frames(30);  // the punch's second is over, not yet the kick's
  EXPECT_TRUE(punchButton->Interactable());
  EXPECT_FALSE(kickButton->Interactable());
  Frames(25);
  EXPECT_TRUE(kickButton->Interactable());
  // A press while cooling down is refused by the button itself.
  attacks->Punchit();
  punchButton->onClick.Add(&attacks->gameObject(), "Punchit");
  animator->ResetTrigger("Punch");
  punchButton->Click();
  EXPECT_FALSE(animator->GetTrigger("Punch"));
}

TEST_F(MeleeTest, AnArmedHitBoxReportsOneContactOnItsLayer) {
  BuildMelee();
  engine::GameObject* claw = world.CreateObject("Claw");
  auto* box = claw->AddComponent<engine::BoxCollider>();
  box->SetTrigger(true);
  auto* clawBody = claw->AddComponent<engine::RigidBody>();
  clawBody->SetKinematic(true);
  auto* hit = claw->AddComponent<game::HitBoxDamage>();
  hit->LayerNumber = kPlayerLayer;
  hit->IsSpecial = true;
  hit->TriggerEnter.Add(kick, "SetActive", false);
  claw->transform().SetPosition({5, 1, 5});
  Box("Crate", {5, 1, 8}, {1, 1, 1}, kObstacleLayer);
  Frames(1);
  // Disarmed: no report.
  claw->transform().SetPosition({0, 1, 0});
  Frames(2);
  EXPECT_TRUE(kick->ActiveSelf());
  claw->transform().SetPosition({5, 1, 5});
  Frames(2);
  // Armed, another layer first: ignored; then the robot: one report, disarmed.
  hit->Attack = true;
  claw->transform().SetPosition({5, 1, 8});
  Frames(2);
  EXPECT_TRUE(hit->Attack);
  claw->transform().SetPosition({0, 1, 0});
  Frames(1);
  EXPECT_FALSE(hit->Attack);
  EXPECT_FALSE(kick->ActiveSelf());
}

}  // namespace
}  // namespace robot_test

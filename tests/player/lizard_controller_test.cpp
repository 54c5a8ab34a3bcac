// The lizard form: its stick walks and turns the rigid body by the body's mass, it falls at a
// constant speed, an attack locks its walk, the claws hit the first thing they touch and the
// fire-breath event fires the launchers. A form handler on the rig runs the attack routines.
#include "platform/packages/weapons/weapon_launcher.h"
#include "platform/ui/button.h"
#include "player/handler.h"
#include "player/lizard_controller.h"
#include "tests/player/robot_rig.h"

namespace robot_test {
namespace {

class LizardTest : public RobotRig {
 protected:
  static constexpr float kMass = 250;

  // The lizard standing on the floor (or at `at` in the air), facing +z, with its graph's walk
  // parameters, two buttons, a closed claws volume in front and a form handler that knows it.
  void BuildLizard(Vector3 at = {0, 0, 0}) {
    lizardObject = world.CreateObject("Lizard");
    lizardObject->SetActive(false);
    lizardObject->SetLayer(kPlayerLayer);
    lizardObject->transform().SetPosition(at);
    body = lizardObject->AddComponent<engine::RigidBody>();
    body->SetMass(kMass);
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    auto* box = lizardObject->AddComponent<engine::BoxCollider>();
    box->SetCenter({0, 0.6f, 0});
    box->SetSize({1, 1, 2});
    animator = lizardObject->AddComponent<engine::Animator>();
    animator->SetGraph(LizardGraph());
    engine::GameObject* claws = world.CreateObject("Claws", lizardObject);
    claws->transform().SetLocalPosition({0, 0.6f, 1.6f});
    clawsBox = claws->AddComponent<engine::BoxCollider>();
    clawsBox->SetSize({1, 1, 1});
    clawsBox->SetTrigger(true);
    clawsBox->SetEnabled(false);
    lizard = lizardObject->AddComponent<game::LizardController>();
    lizard->TurnSpeed = 0.4f;
    lizard->m_GroundCheckDistance = 0.3f;
    lizard->gravitymultiplier = 5;
    lizard->ButtonActivateTime = 1;
    lizard->AnimWait = 0.5f;
    lizard->ClawsAnimWait = 0.25f;
    lizard->Col = clawsBox;
    lizard->_Mask.value = 1u << kEnemyLayer;
    lizard->FireAttack = world.CreateObject("Fire")->AddComponent<engine::Button>();
    lizard->ClawsAttackButton = world.CreateObject("Claws Button")->AddComponent<engine::Button>();
    handler = world.CreateObject("Handler")->AddComponent<game::Handler>();
    handler->_LizardController = lizard;
    lizardObject->SetActive(true);
    Frames(2);
  }

  static std::shared_ptr<engine::AnimGraph> LizardGraph() {
    auto graph = std::make_shared<engine::AnimGraph>();
    graph->name = "Lizard";
    using P = engine::AnimParameterType;
    graph->parameters = {{"Forward", P::Float, 0}, {"Turn", P::Float, 0}, {"FireAttack", P::Trigger, 0},
                         {"HandAttack", P::Trigger, 0}};
    engine::AnimLayer base;
    base.name = "Base Layer";
    base.entry = "Grounded";
    engine::AnimState grounded;
    grounded.name = "Grounded";
    grounded.loop = true;
    base.states = {grounded};
    graph->layers.push_back(base);
    return graph;
  }

  engine::GameObject* lizardObject = nullptr;
  engine::BoxCollider* clawsBox = nullptr;
  game::LizardController* lizard = nullptr;
  game::Handler* handler = nullptr;
};

// Forward speed is mass x step x input along the heading; the stick's back half walks at most
// half speed; the turn is input x TurnSpeed x step x mass degrees a step.
TEST_F(LizardTest, TheStickWalksAndTurnsTheBodyByItsMass) {
  struct Row {
    const char* name;
    float forward, turn;
    float expectedForward;  // the clamped input
  };
  const Row rows[] = {
      {"full ahead", 1, 0, 1},
      {"full back is half speed", -1, 0, -0.5f},
      {"a little back", -0.3f, 0, -0.3f},
      {"turning on the spot", 0, 1, 0},
  };
  float x = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BuildLizard({x += 5, 0, 0});  // side by side
    robot = lizardObject;         // Yaw() reads the rig's robot
    input.SetVirtualAxis("Vertical", row.forward);
    input.SetVirtualAxis("Horizontal", row.turn);
    Frames(1);  // the frame's update reads the stick after its physics step
    const float yaw0 = Yaw();
    Frames(10);
    EXPECT_FLOAT_EQ(lizard->Horizontal, row.expectedForward);
    EXPECT_FLOAT_EQ(lizard->Vertical, row.turn);
    const Vector3 v = body->Velocity();
    EXPECT_NEAR(glm::dot(v, lizardObject->transform().Forward()), kMass * kStep * row.expectedForward, 1e-3f);
    EXPECT_NEAR(Yaw() - yaw0, row.turn * lizard->TurnSpeed * kStep * kMass * 10, 0.5f);
    input.SetVirtualAxis("Vertical", 0);
    input.SetVirtualAxis("Horizontal", 0);
    lizardObject->SetActive(false);
  }
}

TEST_F(LizardTest, InTheAirItFallsAtTheSameSpeedHoweverLongItFalls) {
  BuildLizard({0, 30, 0});
  EXPECT_FALSE(lizard->IsGrounded);
  for (int second = 0; second < 3; ++second) {
    const float y = lizardObject->transform().Position().y;
    Frames(50);
    EXPECT_FLOAT_EQ(body->Velocity().y, -lizard->gravitymultiplier);
    EXPECT_NEAR(y - lizardObject->transform().Position().y, lizard->gravitymultiplier, 0.05f) << "second " << second;
  }
}

// The attack lock holds the walk and its blend still, but the lizard still falls.
TEST_F(LizardTest, WhileAnAttackPlaysTheStickNeitherMovesNorAnimatesIt) {
  BuildLizard({0, 10, 0});
  lizard->OnClawsAttack();
  input.SetVirtualAxis("Vertical", 1);
  input.SetVirtualAxis("Horizontal", 1);
  const Vector3 at = lizardObject->transform().Position();
  Frames(25);
  EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0);
  EXPECT_FLOAT_EQ(animator->GetFloat("Turn"), 0);
  const Vector3 now = lizardObject->transform().Position();
  EXPECT_NEAR(now.x, at.x, 1e-4f);
  EXPECT_NEAR(now.z, at.z, 1e-4f);
  EXPECT_LT(now.y, at.y - 2) << "the fall goes on";
  Frames(60);  // the lock ends 1.5 s after the press
  EXPECT_FALSE(lizard->ClawsAttacking);
  EXPECT_GT(animator->GetFloat("Forward"), 0);
}

// Walking into an attack: the lock stops the lizard where it stands, it does not glide on.
TEST_F(LizardTest, AnAttackPressedWhileWalkingStopsTheLizard) {
  for (const bool fire : {false, true}) {
    BuildLizard({fire ? 10.0f : 0.0f, 0, 0});
    input.SetVirtualAxis("Vertical", 1);
    Frames(20);
    ASSERT_GT(glm::dot(body->Velocity(), lizardObject->transform().Forward()), 1) << "walking";
    if (fire) {
      lizard->specialAttack();
    } else {
      lizard->OnClawsAttack();
    }
    Frames(1);
    const Vector3 at = lizardObject->transform().Position();
    Frames(60);
    const Vector3 now = lizardObject->transform().Position();
    EXPECT_LT(glm::length(Vector3(now.x - at.x, 0, now.z - at.z)), 0.05f) << (fire ? "fire" : "claws");
    input.SetVirtualAxis("Vertical", 0);
    lizardObject->SetActive(false);
  }
}

// A fall ends on the ground, not where the ground probe first reaches it.
TEST_F(LizardTest, AfterAFallItRestsOnTheGround) {
  BuildLizard({0, 3, 0});
  Frames(100);
  EXPECT_TRUE(lizard->IsGrounded);
  EXPECT_NEAR(lizardObject->transform().Position().y, 0, 0.02f);
  Frames(50);
  EXPECT_NEAR(lizardObject->transform().Position().y, 0, 0.02f) << "and stays there";
}

TEST_F(LizardTest, ClawsOpenAfterTheWindUpAndTheFirstContactClosesThem) {
  BuildLizard();
  Target("Enemy", {0, 0.6f, 1.8f}, kEnemyLayer);
  engine::Button* button = lizard->ClawsAttackButton.Get();

  lizard->OnClawsAttack();
  EXPECT_FALSE(button->Interactable());
  Frames(10);
  EXPECT_FALSE(clawsBox->Enabled()) << "closed during the wind-up";
  Frames(5);
  EXPECT_FALSE(clawsBox->Enabled()) << "closed again by its first contact";
  ASSERT_EQ(damage.size(), 1u) << "one swing, one contact";
  EXPECT_EQ(damage[0], "Enemy 200");
  Frames(50);
  EXPECT_TRUE(button->Interactable()) << "wind-up + cool-down";
}

TEST_F(LizardTest, AClawSwingThatTouchesANonTargetFirstDealsNoDamage) {
  BuildLizard();
  Target("Wall", {0, 0.6f, 1.8f}, kObstacleLayer);
  lizard->OnClawsAttack();
  Frames(15);
  EXPECT_FALSE(clawsBox->Enabled());
  EXPECT_TRUE(damage.empty());
}

TEST_F(LizardTest, TheFireBreathEventFiresEveryLauncher) {
  BuildLizard();
  lizard->OnFire();  // none yet: nothing to fire

  engine::GameObject* flame = world.CreateTemplate("Flame");
  std::vector<engine::WeaponLauncher*> launchers;
  for (const char* name : {"Left", "Right"}) {
    auto* launcher = world.CreateObject(name, lizardObject)->AddComponent<engine::WeaponLauncher>();
    launcher->ProjectileTemplate = flame;
    launcher->FireRate = 0;
    lizard->_Launcher.emplace_back(launcher);
    launchers.push_back(launcher);
  }
  lizard->OnFire();
  for (auto* launcher : launchers) EXPECT_EQ(launcher->ShotsFired(), 1);
}

// The press locks the button and the walk; the fire effect comes after the wind-up, the button
// after the wind-up and the cool-down.
TEST_F(LizardTest, TheFireBreathButtonCoolsDownBehindItsEffect) {
  BuildLizard();
  engine::GameObject* effect = world.CreateTemplate("Fire Effect");
  engine::GameObject* mouth = world.CreateObject("Mouth", lizardObject);
  mouth->transform().SetLocalPosition({0, 1, 2});
  lizard->Prefab = effect;
  lizard->Point = mouth;
  engine::Button* button = lizard->FireAttack.Get();

  lizard->specialAttack();
  EXPECT_TRUE(lizard->FireAttacking);
  EXPECT_FALSE(button->Interactable());
  const size_t before = world.ObjectCount();
  Frames(23);
  EXPECT_EQ(world.ObjectCount(), before);
  Frames(3);
  ASSERT_EQ(world.ObjectCount(), before + 1);
  EXPECT_EQ(world.Roots().back()->transform().Position(), mouth->transform().Position());
  Frames(45);
  EXPECT_FALSE(button->Interactable());
  Frames(8);
  EXPECT_TRUE(button->Interactable());
  EXPECT_FALSE(lizard->FireAttacking);
}

}  // namespace
}  // namespace robot_test

// Two-bone hand IK: an arm of an upper arm, a forearm and a hand reaches its goal, bends its
// elbow towards the hint, straightens towards a goal out of reach, and the animator solves its
// chains after the clips with the goals components set in the IK pass.
#include "platform/anim/two_bone_ik.h"
#include "tests/platform_anim/anim_fixture.h"

using namespace engine;
using animtest::AnimTest;
using animtest::State;

namespace {

// Shoulder at (0.3, 1.5, 0); upper arm 0.3 long and forearm 0.25, hanging straight down.
class ArmTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    upper = world.CreateObject("Upper Arm", object);
    upper->transform().SetLocalPosition(Vector3(0.3f, 1.5f, 0));
    fore = world.CreateObject("Forearm", upper);
    fore->transform().SetLocalPosition(Vector3(0, -0.3f, 0));
    hand = world.CreateObject("Hand", fore);
    hand->transform().SetLocalPosition(Vector3(0, -0.25f, 0));
    hint = world.CreateObject("Elbow Hint", object);
    hint->transform().SetLocalPosition(Vector3(0.3f, 1.3f, -1));  // behind the robot
  }
  Vector3 Shoulder() const { return upper->transform().Position(); }
  Vector3 Elbow() const { return fore->transform().Position(); }
  Vector3 Hand() const { return hand->transform().Position(); }
  void Solve(Vector3 goal, bool withHint = true) {
    TwoBoneGoal g;
    g.position = goal;
    g.hasHint = withHint;
    g.hint = hint->transform().Position();
    SolveTwoBoneIk(upper->transform(), fore->transform(), hand->transform(), g);
  }

  GameObject *upper = nullptr, *fore = nullptr, *hand = nullptr, *hint = nullptr;
};

TEST_F(ArmTest, TheHandReachesAReachableGoalWithinAMillimetre) {
  const Vector3 goals[] = {{0.3f, 1.3f, 0.35f}, {0.1f, 1.6f, 0.3f}, {0.5f, 1.2f, 0.1f}, {0.3f, 1.5f, 0.5f}};
  for (Vector3 goal : goals) {
    Solve(goal);
    EXPECT_LT(math::Distance(Hand(), goal), 1e-3f) << goal.x << " " << goal.y << " " << goal.z;
    EXPECT_NEAR(math::Distance(Shoulder(), Elbow()), 0.3f, 1e-4f) << "the bones keep their lengths";
    EXPECT_NEAR(math::Distance(Elbow(), Hand()), 0.25f, 1e-4f);
    // The elbow points back, towards the hint, away from the goal in front.
    Vector3 line = math::Normalized(goal - Shoulder());
    Vector3 bend = math::ProjectOnPlane(Elbow() - Shoulder(), line);
    Vector3 toHint = math::ProjectOnPlane(hint->transform().Position() - Shoulder(), line);
    EXPECT_GT(glm::dot(bend, toHint), 0) << "the elbow bends towards the hint";
  }
}

TEST_F(ArmTest, AGoalOutOfReachLeavesTheArmStraightTowardsIt) {
  Vector3 goal(0.3f, 1.5f, 3);  // 3 units ahead, the arm is 0.55 long
  Solve(goal);
  Vector3 towards = math::Normalized(goal - Shoulder());
  EXPECT_LT(math::Distance(Elbow(), Shoulder() + towards * 0.3f), 1e-3f);
  EXPECT_LT(math::Distance(Hand(), Shoulder() + towards * 0.55f), 1e-3f);
  // Solving again from the straight arm bends it back to a goal in reach.
  Solve(Vector3(0.3f, 1.4f, 0.3f));
  EXPECT_LT(math::Distance(Hand(), Vector3(0.3f, 1.4f, 0.3f)), 1e-3f);
}

TEST_F(ArmTest, WeightsMixTheGoalWithThePoseAndTurnTheHand) {
  Vector3 start = Hand();
  TwoBoneGoal g;
  g.position = Vector3(0.3f, 1.5f, 0.5f);
  g.positionWeight = 0.5f;
  g.rotation = math::Euler(0, 90, 0);
  g.rotationWeight = 1;
  SolveTwoBoneIk(upper->transform(), fore->transform(), hand->transform(), g);
  EXPECT_LT(math::Distance(Hand(), (start + g.position) * 0.5f), 1e-3f) << "half-way from the pose to the goal";
  EXPECT_NEAR(math::Angle(hand->transform().Rotation(), g.rotation), 0, 0.1f);
}

// Sets the right hand's goal in the IK pass, as the aiming robot holds its gun.
class GunGrip : public Behaviour, public AnimatorIkReceiver {
  ENGINE_TYPE(GunGrip, Behaviour)
 public:
  Vector3 grip{0};
  float weight = 1;
  void OnAnimatorIK(Animator& a, int) override {
    a.SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
    a.SetIKPosition(AvatarIKGoal::RightHand, grip);
  }
};
ENGINE_REGISTER(GunGrip);

TEST_F(ArmTest, TheAnimatorSolvesItsChainsAfterTheClipsWithTheGoalsOfTheIkPass) {
  // A clip swings the arm; the IK goal wins over it every step while its weight is up.
  auto g = std::make_shared<AnimGraph>();
  AnimLayer base;
  base.ikPass = true;
  base.states.push_back(State("Idle", 1, true));
  g->layers = {base};
  animator->ikChains = {{AvatarIKGoal::RightHand, "Upper Arm", "Upper Arm/Forearm", "Upper Arm/Forearm/Hand", "Elbow Hint"},
                        {AvatarIKGoal::LeftHand, "Upper Arm", "Nowhere", "Upper Arm/Forearm/Hand", ""}};
  Play(g);
  GunGrip* grip = object->AddComponent<GunGrip>();
  grip->grip = Vector3(0.1f, 1.4f, 0.35f);
  object->transform().SetPosition(Vector3(4, 0, 0));
  grip->grip += Vector3(4, 0, 0);
  world.Step(0.1f);
  EXPECT_LT(math::Distance(Hand(), grip->grip), 1e-3f);
  grip->weight = 0;
  upper->transform().SetLocalRotation(math::Identity());
  fore->transform().SetLocalRotation(math::Identity());
  world.Step(0.1f);
  EXPECT_TRUE(math::Approximately(Hand(), Vector3(4.3f, 0.95f, 0))) << "no weight, no IK";
}

}  // namespace

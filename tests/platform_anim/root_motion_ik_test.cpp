/*
 * Checks how an animator hands out root motion and IK goals. The tests play a graph on the
 * fixture's object, step the world by an eighth of a second and compare the object's transform
 * with the displacement the animator reports. Two small behaviours are added to the same object
 * and called back by the animator: one sums the displacement it is offered, which also keeps the
 * animator from moving the object, and the other writes left-hand goals and notes the layers it
 * was asked about.
 */
#include "tests/platform_anim/anim_fixture.h"

using namespace engine;
using animtest::AnimTest;
using animtest::State;

namespace {

constexpr float kStep = 0.125f;

// Moves 2 units a second along local +z and turns 90 degrees a second, so one step of 0.125 s
// gives 0.25 units and 11.25 degrees.
AnimState Walking() {
  AnimState walk = State("Walk", 1, true);
  walk.rootVelocity = Vector3(0, 0, 2);
  walk.rootTurn = 90;
  return walk;
}

TEST_F(AnimTest, RootMotionMovesTheObjectWhenOnAndNobodyTakesIt) {
  Play({Walking()});
  object->transform().SetRotation(math::Euler(0, 90, 0));  // facing +x
  world.Step(kStep);
  EXPECT_TRUE(math::Approximately(object->transform().Position(), Vector3(0))) << "root motion is off by default";
  // The displacement is worked out even while it is not applied: 2 * 0.125 = 0.25 along local z,
  // which the 90 degree turn maps to world +x.
  EXPECT_TRUE(math::Approximately(animator->DeltaPosition(), Vector3(0.25f, 0, 0)));

  animator->SetApplyRootMotion(true);
  world.Step(kStep);
  EXPECT_TRUE(math::Approximately(object->transform().Position(), Vector3(0.25f, 0, 0)));
  EXPECT_NEAR(object->transform().EulerAngles().y, 90 + 11.25f, 1e-3f);
}

class Mover : public Behaviour, public AnimatorMoveReceiver {
  ENGINE_TYPE(Mover, Behaviour)
 public:
  Vector3 received{0};
  int calls = 0;
  void OnAnimatorMove(Animator& a) override {
    received += a.DeltaPosition();
    ++calls;
  }
};
ENGINE_REGISTER(Mover);

TEST_F(AnimTest, AComponentThatTakesRootMotionGetsTheDisplacementInstead) {
  Play({Walking()});
  animator->SetApplyRootMotion(true);
  Mover* mover = object->AddComponent<Mover>();
  Steps(2, kStep);
  EXPECT_EQ(mover->calls, 2);
  // The turn is left to the receiver too, and this one ignores it, so both steps point along +z
  // and add up to 0.25 + 0.25.
  EXPECT_TRUE(math::Approximately(mover->received, Vector3(0, 0, 0.5f)));
  EXPECT_TRUE(math::Approximately(object->transform().Position(), Vector3(0))) << "the animator left it alone";
  animator->Step(0);
  EXPECT_EQ(mover->calls, 3) << "a paused step is still reported";
  EXPECT_TRUE(math::Approximately(animator->DeltaPosition(), Vector3(0)));
}

TEST_F(AnimTest, TakersOfRootMotionThatComeAndGoBetweenStepsAreFollowed) {
  Play({Walking()});
  animator->SetApplyRootMotion(true);
  world.Step(kStep);  // nobody takes it yet: the object walks
  Vector3 at = object->transform().Position();
  ASSERT_FALSE(math::Approximately(at, Vector3(0)));

  // Added after the animator has stepped: it takes the displacement from the next step on.
  Mover* mover = object->AddComponent<Mover>();
  world.Step(kStep);
  EXPECT_EQ(mover->calls, 1);
  EXPECT_TRUE(math::Approximately(object->transform().Position(), at)) << "taken, so the animator left it alone";

  // Disabled, it is passed over and the object walks again.
  mover->SetEnabled(false);
  world.Step(kStep);
  EXPECT_EQ(mover->calls, 1);
  EXPECT_FALSE(math::Approximately(object->transform().Position(), at));

  // Destroyed, it is not called again.
  mover->SetEnabled(true);
  world.Destroy(mover);
  Steps(2, kStep);
  at = object->transform().Position();
  world.Step(kStep);
  EXPECT_EQ(object->GetComponent<Mover>(), nullptr);
  EXPECT_FALSE(math::Approximately(object->transform().Position(), at)) << "the animator moves it once more";
}

class HandIk : public Behaviour, public AnimatorIkReceiver {
  ENGINE_TYPE(HandIk, Behaviour)
 public:
  std::vector<int> layers;
  void OnAnimatorIK(Animator& a, int layer) override {
    layers.push_back(layer);
    a.SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.5f);
    a.SetIKRotationWeight(AvatarIKGoal::LeftHand, 0.25f);
    a.SetIKPosition(AvatarIKGoal::LeftHand, Vector3(1, 2, 3));
    a.SetIKRotation(AvatarIKGoal::LeftHand, math::Euler(0, 45, 0));
  }
};
ENGINE_REGISTER(HandIk);

TEST_F(AnimTest, IkPassRunsForLayersThatHaveOne) {
  auto g = std::make_shared<AnimGraph>();
  AnimLayer base;
  base.states.push_back(State("Idle", 1, true));
  // Copied before the flag is set, so the two layers differ in ikPass alone and the one call
  // expected is for index 1.
  AnimLayer arms = base;
  arms.ikPass = true;
  g->layers = {base, arms};
  Play(g);
  HandIk* ik = object->AddComponent<HandIk>();
  world.Step(kStep);
  EXPECT_EQ(ik->layers, (std::vector<int>{1}));
  const IkGoal& hand = animator->GetIK(AvatarIKGoal::LeftHand);
  EXPECT_EQ(hand.positionWeight, 1.0f) << "weights are clamped to 0..1";
  EXPECT_EQ(hand.rotationWeight, 0.25f);
  EXPECT_EQ(hand.position, Vector3(1, 2, 3));
  // A goal that no receiver has written stays at weight 0.
  EXPECT_EQ(animator->GetIK(AvatarIKGoal::RightHand).positionWeight, 0.0f);
}

TEST_F(AnimTest, AnimatorWithoutAGraphReadsEmpty) {
  world.Step(kStep);
  EXPECT_EQ(animator->GetClipCount(0), 0);
  EXPECT_EQ(Current(), "");
  EXPECT_FALSE(animator->IsInTransition(0));
  animator->SetTrigger("Punch");  // no graph: nothing to warn about
  animator->Play("Idle");
}

}  // namespace

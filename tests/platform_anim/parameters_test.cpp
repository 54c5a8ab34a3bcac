#include <cmath>

#include "platform/core/log.h"
#include "tests/platform_anim/anim_fixture.h"

using namespace engine;
using animtest::AnimTest;
using animtest::State;

namespace {

class ParametersTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    Play({State("Grounded")}, {{"Forward", AnimParameterType::Float, 0},
                               {"Crouch", AnimParameterType::Bool, 1},
                               {"AttackNumber", AnimParameterType::Int, 2},
                               {"Punch", AnimParameterType::Trigger, 0}});
  }
};

// The motor's use: one damped call per physics step with damp time 0.1 and the step's time.
TEST_F(ParametersTest, DampedFloatMovesTowardsTheTargetWithoutOvershootAndStopsExactlyThere) {
  float previous = 0;
  int calls = 0;
  while (animator->GetFloat("Forward") != 1.0f && calls < 500) {
    animator->SetFloat("Forward", 1.0f, 0.1f, 0.02f);
    float now = animator->GetFloat("Forward");
    ASSERT_GE(now, previous) << "call " << calls;
    ASSERT_LE(now, 1.0f) << "call " << calls;
    previous = now;
    ++calls;
  }
  EXPECT_EQ(animator->GetFloat("Forward"), 1.0f);
  // About a damp time's worth of calls brings it most of the way, and it arrives in well under
  // a second of steps.
  EXPECT_GT(calls, 5);
  EXPECT_LT(calls, 50);
  for (int i = 0; i < 20; ++i) animator->SetFloat("Forward", 1.0f, 0.1f, 0.02f);
  EXPECT_EQ(animator->GetFloat("Forward"), 1.0f) << "it rests at the target";

  // Back towards 0 (the motor's reset while aiming): one call is one step, not a jump.
  animator->SetFloat("Forward", 0.0f, 0.1f, 0.02f);
  float one = animator->GetFloat("Forward");
  EXPECT_GT(one, 0.0f);
  EXPECT_LT(one, 1.0f);
  for (int i = 0; i < 200; ++i) animator->SetFloat("Forward", 0.0f, 0.1f, 0.02f);
  EXPECT_EQ(animator->GetFloat("Forward"), 0.0f);
}

TEST_F(ParametersTest, DampedFloatWithNoTimeOrNoDampTime) {
  animator->SetFloat("Forward", 1.0f, 0.1f, 0.0f);
  EXPECT_EQ(animator->GetFloat("Forward"), 0.0f) << "a paused step moves nothing";
  animator->SetFloat("Forward", 0.7f, 0.0f, 0.02f);
  EXPECT_EQ(animator->GetFloat("Forward"), 0.7f) << "no damp time sets at once";
}

TEST_F(ParametersTest, DefaultsAndSetReadOfEachKind) {
  EXPECT_TRUE(animator->GetBool("Crouch"));
  EXPECT_EQ(animator->GetInteger("AttackNumber"), 2);
  EXPECT_FALSE(animator->GetTrigger("Punch"));
  animator->SetBool("Crouch", false);
  animator->SetInteger("AttackNumber", 0);
  animator->SetTrigger("Punch");
  animator->SetFloat("Forward", -0.5f);
  EXPECT_FALSE(animator->GetBool("Crouch"));
  EXPECT_EQ(animator->GetInteger("AttackNumber"), 0);
  EXPECT_TRUE(animator->GetTrigger("Punch"));
  EXPECT_EQ(animator->GetFloat("Forward"), -0.5f);
  animator->ResetTrigger("Punch");
  EXPECT_FALSE(animator->GetTrigger("Punch"));
}

TEST_F(ParametersTest, UnknownOrMistypedParameterIsWarnedOnceAndChangesNothing) {
  LogCapture log;
  for (int i = 0; i < 3; ++i) animator->SetFloat("Speed", 1.0f, 0.1f, 0.02f);
  animator->SetBool("Forward", true);  // a float, not a bool
  EXPECT_EQ(animator->GetFloat("Forward"), 0.0f);
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Animator of Robot has no float parameter \"Speed\"",
                                      "Animator of Robot has no bool parameter \"Forward\""}));
}

}  // namespace

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/scene/script_actions.h"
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

// A scenario reads each kind of parameter as the game last set it, a trigger true only while it
// is set; a missing parameter or animator is an error of the script.
TEST_F(ParametersTest, ScenarioInspectsAParameterOfEachKind) {
  const ScriptAction* inspect = ScriptActions::Find("inspectParameter");
  ASSERT_NE(inspect, nullptr);
  world.CreateObject("Crate");
  auto read = [&](const char* path, const char* parameter) {
    LogCapture log;
    (*inspect)(world, nlohmann::json{{"path", path}, {"parameter", parameter}});
    const auto texts = log.Texts();
    return texts.size() == 1 ? texts[0] : "lines: " + std::to_string(texts.size());
  };
  animator->SetFloat("Forward", 0.5f);
  animator->SetTrigger("Punch");
  struct Row {
    const char* path;
    const char* parameter;
    const char* line;
  };
  const Row rows[] = {
      {"Robot", "Forward", "Robot Animator.Forward = 0.5"},
      {"Robot", "Crouch", "Robot Animator.Crouch = true"},
      {"Robot", "AttackNumber", "Robot Animator.AttackNumber = 2"},
      {"Robot", "Punch", "Robot Animator.Punch = true"},
      {"Robot", "Kick", "Script: the Animator of Robot has no parameter Kick"},
      {"Crate", "Punch", "Script: Crate has no component Animator"},
      {"Nowhere", "Punch", "Nowhere is gone"},
  };
  for (const Row& row : rows) EXPECT_EQ(read(row.path, row.parameter), row.line);
  animator->ResetTrigger("Punch");
  EXPECT_EQ(read("Robot", "Punch"), "Robot Animator.Punch = false");
}

}  // namespace

// The robot's footsteps and its hands on the gun.
#include <string>

#include "platform/audio/audio_system.h"
#include "player/aim_n_shoot.h"
#include "player/foot_step.h"
#include "player/ik_control.h"
#include "tests/player/robot_rig.h"

namespace robot_test {
namespace {

class FootstepTest : public RobotRig {};

TEST_F(FootstepTest, EachFootPlaysItsClipOnTheStepSourceAndNoClipPlaysNothing) {
  BuildRobot();
  auto* steps = robot->AddComponent<game::FootStep>();
  // A value other than full volume, so the check on each voice shows that the field is really
  // applied.
  steps->volume = 0.4f;
  steps->RightFootClip = engine::AudioClip::Make("right", 0.2f);
  // The test never assigns Source; after one frame the component must have it, on a child object
  // of the robot.
  Frames(1);
  ASSERT_TRUE(steps->Source);
  EXPECT_EQ(steps->Source->gameObject().Name(), "FootStepSound");
  EXPECT_EQ(steps->Source->gameObject().Parent(), robot);
  engine::NullAudioBackend* backend = engine::AudioSystem::Of(world).NullBackend();
  ASSERT_NE(backend, nullptr);
  // Quick steps overlap; the left foot has no clip and stays silent.
  steps->RightFoot();
  steps->RightFoot();
  steps->LeftFoot();
  // No frame runs between the steps and this reading, so both voices of the 0.2 s clip are still
  // listed.
  std::vector<std::string> clips;
  for (const auto& [id, voice] : backend->Voices()) {
    clips.push_back(voice.clip);
    EXPECT_FLOAT_EQ(voice.volume, 0.4f);
  }
  EXPECT_EQ(clips, (std::vector<std::string>{"right", "right"}));
  // A foot without a clip is a valid setup, so it must not be logged as a problem either.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

class HandIkTest : public RobotRig {};

TEST_F(HandIkTest, TheHandsReachTheGripsOnlyWhileAiming) {
  BuildRobot();
  auto graph = RobotGraph();
  graph->layers[0].ikPass = true;
  animator->SetGraph(graph);
  engine::GameObject* left = world.CreateObject("Left Grip", robot);
  // The grips are children of the robot, so they are placed in its local space, while the goals
  // below are compared with their world positions.
  left->transform().SetLocalPosition({-0.1f, 1.3f, 0.5f});
  engine::GameObject* right = world.CreateObject("Right Grip", robot);
  right->transform().SetLocalPosition({0.2f, 1.2f, 0.3f});
  auto* ik = robot->AddComponent<game::IKControl>();
  // Position weight, rotation weight, grip. The values differ between the hands, so swapped hands
  // or swapped weights would show up below.
  ik->LeftHandIK = {1, 0.5f, left};
  ik->RightHandIK = {0.75f, 1, right};
  auto* aim = robot->AddComponent<game::aimNshoot>();
  Frames(2);
  using Goal = engine::AvatarIKGoal;
  // Before aiming, the weights must stay at 0 although the component's own weights are already
  // set.
  for (Goal g : {Goal::LeftHand, Goal::RightHand}) {
    EXPECT_EQ(animator->GetIK(g).positionWeight, 0);
    EXPECT_EQ(animator->GetIK(g).rotationWeight, 0);
  }
  game::aimNshoot::SetAiming(true);
  ASSERT_EQ(game::aimNshoot::Instance(), aim);
  // The animator's goals are refreshed by a frame, so a change of the aiming state is read only
  // after one has run.
  Frames(1);
  EXPECT_EQ(animator->GetIK(Goal::LeftHand).positionWeight, 1);
  EXPECT_EQ(animator->GetIK(Goal::LeftHand).rotationWeight, 0.5f);
  EXPECT_EQ(animator->GetIK(Goal::RightHand).positionWeight, 0.75f);
  EXPECT_TRUE(engine::math::Approximately(animator->GetIK(Goal::LeftHand).position, left->transform().Position()));
  EXPECT_TRUE(engine::math::Approximately(animator->GetIK(Goal::RightHand).position, right->transform().Position()));
  // Aiming is switched through a static call; turning it off must release the hand within one
  // frame.
  game::aimNshoot::SetAiming(false);
  Frames(1);
  EXPECT_EQ(animator->GetIK(Goal::RightHand).positionWeight, 0);
}

}  // namespace
}  // namespace robot_test

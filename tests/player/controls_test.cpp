// The robot's controls: the named stick and buttons into the motor, once per physics step.
#include <string>

#include "player/tp_user_control.h"
#include "tests/player/robot_rig.h"

namespace robot_test {
namespace {

class ControlsTest : public RobotRig {
 protected:
  // The robot driven by its controls instead of the test driver, with a main camera.
  game::TPUserControl& Controls(bool withCamera = true) {
    if (withCamera) world.CreateObject("Main Camera")->SetTag("MainCamera");
    BuildRobot({0, 0, 0}, false);
    robot->GetComponent<MotorDriver>()->SetEnabled(false);
    auto* controls = robot->AddComponent<game::TPUserControl>();
    Frames(5);
    return *controls;
  }
};

TEST_F(ControlsTest, TheStickMovesRelativeToTheRobotsFacing) {
  struct Row {
    std::string name;
    float h, v;
    bool canSprint, sprintHeld;
    float yaw;
    Vector3 move;
  };
  const Row rows[] = {
      {"forward", 0, 1, false, false, 0, {0, 0, 1}},
      // The turn eases in: a physics step's worth of the ease time in the first step.
      {"right eases in", 1, 0, false, false, 0, {kStep / game::TPUserControl::kTurnEaseSeconds, 0, 0}},
      {"forward while facing +x", 0, 1, false, false, 90, {1, 0, 0}},
      {"sprint without the ability does nothing", 0, 0.5f, false, true, 0, {0, 0, 0.5f}},
      {"sprint held doubles", 0, 0.5f, true, true, 0, {0, 0, 1}},
      {"sprint released halves", 0, 1, true, false, 0, {0, 0, 0.5f}},
      {"sprint leaves a still stick still", 0, 0, true, true, 0, {0, 0, 0}},
  };
  game::TPUserControl& controls = Controls();
  for (const Row& row : rows) {
    motor->CanUseSprint = row.canSprint;
    input.SetVirtualAxis("Joystick Move X", row.h);
    input.SetVirtualAxis("Joystick Move Y", row.v);
    if (row.sprintHeld) input.PressVirtualButton("Sprint");
    robot->transform().SetRotation(engine::math::Euler(0, row.yaw, 0));
    Frames(1);
    // The move is built before the motor turns the robot.
    const Vector3 got = controls.MoveVector();
    EXPECT_NEAR(engine::math::Distance(got, row.move), 0, 1e-4f) << row.name;
    input.Clear();
  }
}

TEST_F(ControlsTest, TheTurnEasesInAndStopsAtOnceWhenLetGo) {
  game::TPUserControl& controls = Controls();
  input.SetVirtualAxis("Joystick Move X", 1);
  Frames(3);
  EXPECT_NEAR(controls.Turn(), 3 * kStep / game::TPUserControl::kTurnEaseSeconds, 1e-4f);
  Frames(10);
  EXPECT_FLOAT_EQ(controls.Turn(), 1) << "full after the ease time";
  input.SetVirtualAxis("Joystick Move X", -1);
  Frames(1);
  EXPECT_NEAR(controls.Turn(), -kStep / game::TPUserControl::kTurnEaseSeconds, 1e-4f)
      << "the other way starts again from no turn";
  input.SetVirtualAxis("Joystick Move X", 0);
  Frames(1);
  EXPECT_FLOAT_EQ(controls.Turn(), 0) << "let go, no turn left";
}

TEST_F(ControlsTest, AJumpPressIsKeptUntilTheNextPhysicsStep) {
  Controls();
  motor->m_JumpPower = 5;
  // Two presses in short frames that run no physics step, then one step.
  input.TapVirtualButton("Jump");
  world.Step(0.004f);
  input.TapVirtualButton("Jump");
  world.Step(0.004f);
  EXPECT_TRUE(motor->m_IsGrounded);
  world.Step(0.012f);
  EXPECT_FALSE(motor->m_IsGrounded);
  EXPECT_NEAR(body->Velocity().y, 5, 0.3f);
  for (int i = 0; i < 200 && !motor->m_IsGrounded; ++i) Frames(1);
  Frames(5);
  EXPECT_NEAR(body->Velocity().y, 0, 0.3f);  // one jump, not two
}

TEST_F(ControlsTest, WithoutAMainCameraItWarnsOnceAndStillMoves) {
  Controls(false);
  input.SetVirtualAxis("Joystick Move Y", 1);
  Frames(10);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"Warning: no main camera found. Third person character needs a Camera tagged "
                                     "\"MainCamera\", for camera-relative controls."});
  EXPECT_NEAR(motor->ForwardAmount(), 1, 1e-4f);
}

TEST_F(ControlsTest, CrouchIsTheCKey) {
  Controls();
  input.PressKey(engine::KeyCode::C);
  Frames(1);
  EXPECT_TRUE(motor->Crouching());
  input.ReleaseKey(engine::KeyCode::C);
  Frames(1);
  EXPECT_FALSE(motor->Crouching());
}

}  // namespace
}  // namespace robot_test

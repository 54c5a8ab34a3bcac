// The robot's motor, step by step, on a capsule stand-in with a tiny graph.
#include <cmath>
#include <string>

#include "tests/player/robot_rig.h"

namespace robot_test {
namespace {

using engine::math::kPi;

// Each test sets the inputs held by the rig's MotorDriver, runs physics steps of 0.02 s, and reads
// the motor, the body or the animator. The driver hands move and crouch to Move on every step
// until a test changes them, but clears jump after one step, so setting jump once asks for a
// single take-off.
class MotorTest : public RobotRig {
 protected:
  // Looked up through robot on every call, so after a further BuildRobot it follows whatever robot
  // then points to.
  MotorDriver& Driver() { return *robot->GetComponent<MotorDriver>(); }
};

// Every row runs exactly one step from a zero heading, so the yaw read afterwards is the turn rate
// times 0.02 s: 180 degrees a second gives 3.6 degrees, the half-tilted stick 1.8, and the slight
// right turn about 147.5 x 0.02 = 2.95.
TEST_F(MotorTest, MoveIsCappedAtFullSpeedAndTurnsAtTheRateOfItsForwardAmountUpToTheCap) {
  struct Row {
    std::string name;
    Vector3 move;
    float turnInput;  // the controls' share of the cap
    float forward, turn, degreesPerSecond;
  };
  const float towardsRight = std::atan2(0.6f, 0.8f);
  const Row rows[] = {
      {"length 2 is cut to 1", {0, 0, 2}, 1, 1, 0, 0},
      {"length 0.5 passes unchanged", {0, 0, 0.5f}, 1, 0.5f, 0, 0},
      // pi x 180 would be 565 degrees a second: the cap holds it at 180.
      {"straight back turns round at the cap", {0, 0, -1}, 1, -1, kPi, 180},
      {"sideways turns at the cap", {1, 0, 0}, 1, 0, kPi / 2, 180},
      {"a half-tilted stick opens half the cap", {1, 0, 0}, 0.5f, 0, kPi / 2, 90},
      // Under 45 degrees the cap opens with the angle: 180 x 0.6435 / (pi / 4).
      {"forward and a little right turn below the cap", {0.6f, 0, 0.8f}, 1, 0.8f, towardsRight,
       180 * towardsRight / (kPi / 4)},
  };
  BuildRobot();
  for (const Row& row : rows) {
    robot->transform().SetRotation(engine::math::Identity());
    motor->SetTurnInput(row.turnInput);
    Driver().move = row.move;
    Frames(1);
    Driver().move = Vector3(0);
    EXPECT_NEAR(motor->ForwardAmount(), row.forward, 1e-4f) << row.name;
    // Only the size is compared, because straight back is half a turn either way and its angle may
    // come out as plus or minus pi.
    EXPECT_NEAR(std::fabs(motor->TurnAmount()), row.turn, 1e-4f) << row.name;
    EXPECT_NEAR(std::fabs(Yaw()), row.degreesPerSecond * kStep, 1e-2f) << row.name;
  }
}

// Walking into a ledge: up to the step height it is climbed, a higher one stops the robot; a
// jump with forward held lands on top of the higher one (its face does not hold the robot up).
TEST_F(MotorTest, StepsAreClimbedWalkingAndHigherLedgesByAJump) {
  struct Row {
    const char* name;
    float ledge;
    bool jump;
    bool onTop;
  };
  const Row rows[] = {
      {"a 0.4 step, walking", 0.4f, false, true},
      {"a 0.45 step, walking", 0.45f, false, true},
      {"a 0.6 ledge, walking", 0.6f, false, false},
      {"a 0.6 ledge, jumping with forward held", 0.6f, true, true},
  };
  BuildRobot({0, 0, 0});
  motor->m_JumpPower = 6;
  float x = 0;
  for (const Row& row : rows) {
    // Rows stand 6 apart and a ledge is 3 wide, so each walk meets only its own ledge.
    x += 6;
    // The box is centred at half its height and is 3 deep around z = 3, which puts its top at
    // row.ledge and its near face at z = 1.5, the figure the checks below use.
    engine::BoxCollider* ledge = Box(row.name, {x, row.ledge / 2, 3}, {3, row.ledge, 3}, kGroundLayer);
    body->SetPosition({x, 0, 0});
    body->SetVelocity(Vector3(0));
    robot->transform().SetRotation(engine::math::Identity());
    Driver().move = {0, 0, 1};
    Frames(60);  // up against the face, or on the step
    if (row.jump) {
      Driver().jump = true;
      // move is still forward here, so the robot keeps pressing at the face during the jump and
      // can come over the edge.
      Frames(60);
    }
    Driver().move = Vector3(0);
    // With the input released, the robot has 0.6 s to land and settle before its height and ground
    // state are read.
    Frames(30);
    const Vector3 at = body->Position();
    if (row.onTop) {
      EXPECT_NEAR(at.y, row.ledge, 0.05f) << row.name;
      EXPECT_GT(at.z, 1.5f + 0.3f) << row.name << ": on the top, past its face";
      EXPECT_TRUE(motor->m_IsGrounded) << row.name;
    } else {
      EXPECT_NEAR(at.y, 0, 0.05f) << row.name;
      EXPECT_LT(at.z, 1.5f) << row.name << ": stopped at its face";
    }
    world.Destroy(&ledge->gameObject());
  }
}

// The probe length follows the vertical speed: 0.35 while standing or falling, 0.1 on the take-off
// step and 0.01 while rising. A long probe on the way up could still find the floor just left and
// call the robot grounded again.
TEST_F(MotorTest, AJumpShortensTheGroundProbeUntilTheRobotFalls) {
  BuildRobot();
  ASSERT_TRUE(motor->m_IsGrounded);
  EXPECT_FLOAT_EQ(motor->m_GroundCheckDistance, 0.35f);
  motor->m_JumpPower = 5;
  Driver().jump = true;
  Frames(1);
  // Off the ground at once, probing 0.1 (the take-off step applies no extra pull).
  EXPECT_FALSE(motor->m_IsGrounded);
  EXPECT_FLOAT_EQ(motor->m_GroundCheckDistance, 0.1f);
  EXPECT_NEAR(body->Velocity().y, 5, 0.3f);
  Frames(1);
  EXPECT_FLOAT_EQ(motor->m_GroundCheckDistance, 0.01f);  // rising
  while (body->Velocity().y >= 0) Frames(1);
  // The loop stops on a speed read after the step, so the motor needs one more step to see the
  // fall and lengthen its probe.
  Frames(1);
  EXPECT_FLOAT_EQ(motor->m_GroundCheckDistance, 0.35f);  // falling
  // The bound of 100 steps, 2 s, turns a robot that never lands into a failed check rather than an
  // endless loop.
  for (int i = 0; i < 100 && !motor->m_IsGrounded; ++i) Frames(1);
  EXPECT_TRUE(motor->m_IsGrounded);
}

TEST_F(MotorTest, AirborneGravityIsScaledByTheMultiplierWhateverTheMass) {
  struct Row {
    float multiplier, mass;
  };
  float x = 0;
  // The two rows with multiplier 2, at masses 1 and 80, must give the same change of speed; an
  // extra pull applied as a force that ignores mass would be 80 times weaker on the heavy robot.
  for (Row row : {Row{1, 1}, Row{2, 1}, Row{4, 1}, Row{2, 80}}) {
    const float multiplier = row.multiplier;
    BuildRobot({x += 5, 0, 0});
    body->SetMass(row.mass);
    motor->m_GravityMultiplier = multiplier;
    motor->m_JumpPower = 8;
    Driver().jump = true;
    // The take-off step has no extra pull, so two steps pass before the measured one, which then
    // lies wholly in the air.
    Frames(2);
    const float before = body->Velocity().y;
    Frames(1);
    const float change = body->Velocity().y - before;
    // The multiplier scales the whole pull, not an addition to it: at multiplier 2 one step
    // changes the speed by gravity x 2 x 0.02.
    EXPECT_NEAR(change, engine::Physics::Gravity().y * multiplier * kStep, 0.02f)
        << "multiplier " << multiplier << ", mass " << row.mass;
  }
}

TEST_F(MotorTest, AJumpStartsOnlyFromGroundedAndNotWhileCrouching) {
  struct Row {
    std::string name;
    const char* state;
    bool crouch;
    bool jumps;
  };
  const Row rows[] = {
      {"standing in Grounded", "Grounded", false, true},
      {"crouching", "Grounded", true, false},
      {"in another state", "Stagger", false, false},
  };
  float x = 0;
  for (const Row& row : rows) {
    BuildRobot({x += 4, 0, 0});
    animator->Play(row.state, 0);
    // One step puts the animator in the state before the jump is asked for; Stagger has no way
    // out, so that row is still in it when Move sees the jump.
    Frames(1);
    auto& driver = *robot->GetComponent<MotorDriver>();
    driver.crouch = row.crouch;
    driver.jump = true;
    Frames(1);
    EXPECT_EQ(body->Velocity().y > 1, row.jumps) << row.name;
    EXPECT_EQ(motor->m_IsGrounded, !row.jumps) << row.name;
  }
}

TEST_F(MotorTest, CrouchingKeepsTheRobotDownUnderALowCeiling) {
  BuildRobot();
  // The underside is at 1.5 - 0.1 = 1.4 over z from 2 to 4: room for the halved capsule of 0.9 but
  // not for the standing 1.8.
  Box("Ceiling", {0, 1.5f, 3}, {4, 0.2f, 2}, kObstacleLayer);
  Driver().crouch = true;
  Frames(1);
  EXPECT_TRUE(motor->Crouching());
  EXPECT_FLOAT_EQ(capsule->Height(), 0.9f);
  EXPECT_EQ(capsule->Center(), Vector3(0, 0.45f, 0));
  // Under the ceiling, letting go keeps the halved capsule.
  robot->transform().SetPosition({0, 0, 3});
  // Crouch is still held for this step, so the robot is already under the ceiling when the release
  // is tried.
  Frames(1);
  Driver().crouch = false;
  Frames(2);
  EXPECT_TRUE(motor->Crouching());
  EXPECT_FLOAT_EQ(capsule->Height(), 0.9f);
  EXPECT_TRUE(animator->GetBool("Crouch"));
  // In the open it stands up again.
  robot->transform().SetPosition({0, 0, -3});
  Frames(2);
  EXPECT_FALSE(motor->Crouching());
  EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);
  EXPECT_EQ(capsule->Center(), Vector3(0, 0.9f, 0));
}

TEST_F(MotorTest, CrouchHeldInTheAirDoesNotHalveTheCapsule) {
  // Started at height 3 without settling, the robot is falling; the four steps here last 0.08 s,
  // too short to reach the floor, so crouch is held in the air throughout.
  BuildRobot({0, 3, 0}, false);
  Frames(1);
  ASSERT_FALSE(motor->m_IsGrounded);
  Driver().crouch = true;
  Frames(3);
  EXPECT_FALSE(motor->Crouching());
  EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);
}

TEST_F(MotorTest, TheButtonsHideInTheAirAndComeBackOnLanding) {
  BuildRobot();
  EXPECT_TRUE(kick->ActiveSelf() && punch->ActiveSelf() && zoom->ActiveSelf());
  motor->m_JumpPower = 4;
  Driver().jump = true;
  Frames(2);
  EXPECT_FALSE(kick->ActiveSelf() || punch->ActiveSelf() || zoom->ActiveSelf());
  for (int i = 0; i < 100 && !motor->m_IsGrounded; ++i) Frames(1);
  ASSERT_TRUE(motor->m_IsGrounded);
  EXPECT_TRUE(kick->ActiveSelf() && punch->ActiveSelf() && zoom->ActiveSelf());
}

// The sign comes from the fraction of time + 0.2: 0.25 gives 0.45, under a half, so +1; 0.35 gives
// 0.55, so -1; 0.9 gives 1.1, which wraps to 0.1 and is positive again. The size is the forward
// amount, hence -0.5 for time 0.5 at half forward.
TEST_F(MotorTest, TheLeadingLegOfAJumpFollowsTheRunCycle) {
  struct Row {
    float normalizedTime;
    float forward;
    float jumpLeg;
  };
  // The cycle is shifted by the leg offset 0.2: before its half the right leg (+) leads.
  const Row rows[] = {{0.0f, 1, 1}, {0.25f, 1, 1}, {0.35f, 1, -1}, {0.9f, 1, 1}, {0.5f, 0.5f, -0.5f}};
  BuildRobot();
  for (const Row& row : rows) {
    animator->Play("Grounded", 0, row.normalizedTime);
    robot->transform().SetRotation(engine::math::Identity());
    Driver().move = {0, 0, row.forward};
    Frames(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("JumpLeg"), row.jumpLeg) << "time " << row.normalizedTime;
  }
}

TEST_F(MotorTest, RootMotionDrivesTheBodyOnlyOnTheGroundAndWhileTimeRuns) {
  BuildRobot();
  motor->m_MoveSpeedMultiplier = 1.5f;
  // No move is set: the graph's steady walk supplies the motion by itself.
  Frames(3);
  EXPECT_NEAR(body->Velocity().z, 3, 0.05f);  // the walk's 2 units a second, times 1.5
  // Paused: the velocity is left alone.
  world.clock().SetTimeScale(0);
  body->SetVelocity({0, 0, 0.25f});
  Frames(2);
  EXPECT_NEAR(body->Velocity().z, 0.25f, 1e-4f);
  world.clock().SetTimeScale(1);
  // Airborne: the take-off speed is kept.
  Driver().jump = true;
  Frames(1);
  // Speed 1 along x and none along z is what the walk, which drives z at 3, would overwrite if it
  // still had hold of the body; y is passed through so the jump goes on.
  body->SetVelocity({1, body->Velocity().y, 0});
  Frames(3);
  EXPECT_NEAR(body->Velocity().x, 1, 0.05f);
  EXPECT_NEAR(body->Velocity().z, 0, 0.05f);
}

TEST_F(MotorTest, AMissingPartIsReportedOnceAndTheMotorStaysStill) {
  engine::GameObject* bare = world.CreateObject("Bare");
  bare->AddComponent<game::TPCharacter>();
  bare->AddComponent<MotorDriver>()->move = {0, 0, 1};
  // Move is called on each of the three steps, yet the one-entry list below lets the error appear
  // only once, naming all three parts together.
  Frames(3);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"Bare needs an Animator, a RigidBody and a CapsuleCollider for TPCharacter in the inspector !"});
}

}  // namespace
}  // namespace robot_test

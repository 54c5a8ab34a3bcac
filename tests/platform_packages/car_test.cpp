// The car on its raycast vehicle, on a flat ground read from content: it settles on its four
// wheels, drives forward to a speed, turns when steered, stops when braked, reverses; its
// wheel meshes follow the wheels; its controls come from named inputs and its camera rig
// follows behind and turns when the touch-drag layer is dragged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input_map.h"
#include "platform/input/input_system.h"
#include "platform/packages/car/car_camera_rig.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_controls.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/content.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace engine;

// The chassis starts 1.0 above where it rests on its wheels.
constexpr const char* kTrack = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "layer": 10, "components": [
     {"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
  {"name": "Car", "position": [0, 1.75, 0], "layer": 8, "components": [
     {"type": "RigidBody", "fields": {"mass": 800}},
     {"type": "BoxCollider", "fields": {"size": [1.8, 0.6, 4]}},
     {"type": "CarController", "fields": {"Wheels": [
        {"Mount": [-0.85, -0.2, 1.3], "Steers": true, "Drives": true, "Mesh": "Car/Wheel FL"},
        {"Mount": [0.85, -0.2, 1.3], "Steers": true, "Drives": true, "Mesh": "Car/Wheel FR"},
        {"Mount": [-0.85, -0.2, -1.3], "Drives": true, "Mesh": "Car/Wheel RL"},
        {"Mount": [0.85, -0.2, -1.3], "Drives": true, "Mesh": "Car/Wheel RR"}]}},
     {"type": "CarControls"}],
   "children": [
     {"name": "Wheel FL"}, {"name": "Wheel FR"}, {"name": "Wheel RL"}, {"name": "Wheel RR"}]},
  {"name": "Car Camera", "components": [{"type": "CarCameraRig", "fields": {"Car": "Car", "DragDegrees": 2}}],
   "children": [{"name": "Camera", "position": [0, 2.5, -6], "rotation": [15, 0, 0]}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Mobile Drag", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
       {"type": "Image", "fields": {"color": [0, 0, 0, 0]}},
       {"type": "TouchPad", "fields": {"horizontalAxis": "Car Camera X", "verticalAxis": "Car Camera Y"}}]}]}
]})";

// Each test gets a fresh world with the car still hanging above the ground. A test moves time with
// Seconds or Drive, and Settle comes first wherever the wheels must already carry the car.
class CarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.MakeCurrent();
    PhysicsWorld::Of(world);
    // A fatal failure in SetUp keeps the test body from running, so the pointers looked up below
    // are not used by a test whose scene did not load.
    ASSERT_TRUE(Content::LoadSceneText(world, kTrack, "track"));
    car = world.Find("Car");
    controller = car->GetComponent<CarController>();
    body = car->GetComponent<RigidBody>();
    controls = car->GetComponent<CarControls>();
  }
  // Advances in the same 0.02 s step that Drive uses, and gives the controller no input of its
  // own.
  void Seconds(float s) { world.Advance(s, 0.02f); }
  // Drives with these inputs for a while (the controls, read every frame, are switched off).
  void Drive(float throttle, float steering, float brake, float seconds) {
    // They stay off after this returns, as the fixture does not switch them on again. Otherwise
    // the controls would write their own values over the input set below.
    controls->SetEnabled(false);
    // Sets the input again before each step, so no step runs on an older one. Three seconds come
    // to about 150 steps.
    for (float t = 0; t < seconds; t += 0.02f) {
      controller->SetInput(throttle, steering, brake);
      world.Step(0.02f);
    }
  }
  // Three seconds are enough for the drop from y = 1.75. The ASSERT leaves only this helper: a
  // caller whose car has not settled is marked as failed but runs on.
  void Settle() {
    Seconds(3);
    ASSERT_EQ(controller->WheelsOnGround(), 4);
  }
  // Degrees about the vertical axis, from -180 to 180: 0 looks along +z, 90 along +x, and a left
  // turn from +z is negative. Differences are only meaningful while the car does not pass 180.
  float Heading() const {
    const Vector3 f = car->transform().Forward();
    return std::atan2(f.x, f.z) * 57.2957795f;
  }

  World world;
  GameObject* car = nullptr;
  CarController* controller = nullptr;
  RigidBody* body = nullptr;
  CarControls* controls = nullptr;
};

TEST_F(CarTest, PlacedAboveTheGroundItSettlesOnItsWheels) {
  Seconds(3);
  EXPECT_EQ(controller->WheelsOnGround(), 4);
  EXPECT_LT(std::abs(body->Velocity().y), 0.05f);
  const float y = car->transform().Position().y;
  // The ground's top is at y = 0 (centre -0.5, 1 thick) and the chassis box is 0.6 high, so its
  // underside is at y - 0.3.
  EXPECT_GT(y - 0.3f, 0.05f) << "the chassis box stays clear of the ground";
  // The car was placed at 1.75, so this shows that it really came down instead of hanging there.
  EXPECT_LT(y, 1.2f);
  EXPECT_LT(std::abs(car->transform().Up().y - 1), 1e-3f) << "level";
  for (int i = 0; i < 4; ++i) {
    // A wheel's position is its centre, so on ground at height 0 it lies one radius up.
    EXPECT_NEAR(controller->WheelPosition(i).y, controller->WheelRadius, 0.05f) << "wheel " << i << " on the ground";
  }
  // Wheel 3 is the last entry of the Wheels list, the one whose Mesh names this child. The child
  // has no position in the content, so a match means the controller moved it.
  EXPECT_LT(glm::length(world.Find("Car/Wheel RR")->transform().Position() - controller->WheelPosition(3)), 1e-4f)
      << "meshes follow";
}

TEST_F(CarTest, DrivingForwardReachesASpeedAndBrakingStops) {
  Settle();
  Drive(1, 0, 0, 3);
  const float speed = controller->ForwardSpeed();
  EXPECT_GT(speed, 5);
  EXPECT_GT(car->transform().Position().z, 5);
  EXPECT_NEAR(car->transform().Position().x, 0, 0.3f) << "straight ahead";
  // Full brake without throttle. The absolute value also catches a car that the brake has pushed
  // into rolling backwards.
  Drive(0, 0, 1, 3);
  EXPECT_LT(std::abs(controller->ForwardSpeed()), 0.3f);
  // Negative throttle from a standstill drives backwards, and ForwardSpeed keeps the sign, so
  // reversing reads below zero.
  Drive(-1, 0, 0, 2);
  EXPECT_LT(controller->ForwardSpeed(), -2) << "reverse";
}

TEST_F(CarTest, SteeringTurnsTheCarToItsSide) {
  struct Case {
    float steering;
    int side;  // +1 right (+x), -1 left
  };
  for (Case c : {Case{1, 1}, Case{-1, -1}}) {
    // Both cases start from the same place, facing +z with heading 0. Without this the second
    // would begin with the first one's turn and sideways offset, and the signs below would mean
    // nothing.
    car->transform().SetPositionAndRotation({0, 1.75f, 0}, Quaternion(1, 0, 0, 0));
    body->SetVelocity(Vector3(0));
    Settle();
    Drive(0.6f, c.steering, 0, 3);
    // Multiplying by the side lets one bound serve both directions: a heading of -30 with side -1
    // counts as 30.
    EXPECT_GT(Heading() * c.side, 20) << "steering " << c.steering;
    EXPECT_GT(car->transform().Position().x * c.side, 1) << "steering " << c.steering;
    // The whole MaxSteerAngle is expected, which holds only while the car is slow enough for
    // SteerLock not to narrow it. A higher throttle or a longer drive could break this line
    // without the steering being wrong.
    EXPECT_NEAR(controller->SteeringAngle(), c.steering * controller->MaxSteerAngle, 1e-3f);
    EXPECT_GT(car->transform().Up().y, 0.95f) << "upright through the turn";
    // Takes the speed off before the next case puts the car back at the start.
    Drive(0, 0, 1, 2);
  }
}

TEST_F(CarTest, TheLockNarrowsWithSpeedSoAFullLockTurnsLikeACar) {
  EXPECT_FLOAT_EQ(controller->SteerLock(0), controller->MaxSteerAngle);
  // The sign of the speed does not matter, and the lock is still full at exactly the falloff
  // speed.
  EXPECT_FLOAT_EQ(controller->SteerLock(-controller->SteerFalloffSpeed), controller->MaxSteerAngle);
  // Beyond the falloff speed the lock shrinks: at twice that speed a lock of 30 degrees would be
  // 15.
  EXPECT_FLOAT_EQ(controller->SteerLock(2 * controller->SteerFalloffSpeed), controller->MaxSteerAngle / 2);
  car->transform().SetPositionAndRotation({0, 1.75f, 0}, Quaternion(1, 0, 0, 0));
  Settle();
  Drive(1, 0, 0, 3);
  const float speed = controller->ForwardSpeed();
  // The bound on the steering angle below divides by the same 1.5, so it can only be expected from
  // a car at least this fast.
  ASSERT_GT(speed, 1.5f * controller->SteerFalloffSpeed) << "fast enough for the lock to narrow";
  const float before = Heading();
  Drive(1, 1, 0, 1);
  EXPECT_LT(controller->SteeringAngle(), controller->MaxSteerAngle / 1.5f);
  // One degree of tolerance, because the angle was set during the last step while the speed is
  // read after it.
  EXPECT_NEAR(controller->SteeringAngle(), controller->SteerLock(controller->ForwardSpeed()), 1);
  // The car has driven straight so far, so its heading starts near 0 and a turn of up to 120
  // degrees does not wrap at 180.
  EXPECT_LT(Heading() - before, 120) << "a second of full lock at speed turns the car, not round";
  EXPECT_GT(Heading() - before, 20);
}

TEST_F(CarTest, ControlsComeFromNamedInputs) {
  InputSystem& input = InputSystem::Of(world);
  InputMap keys;  // as the desktop's table binds them
  // The first key of an axis gives +1 and the second -1, as the rows with W, S and D show.
  keys.axes = {{"Vertical", KeyCode::W, KeyCode::S}, {"Horizontal", KeyCode::D, KeyCode::A}};
  keys.buttons = {{"Jump", KeyCode::Space}};
  input.SetMap(keys);
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*press)(InputSystem&);
    float throttle, steering, brake;
  };
  const Case cases[] = {
      {"W", [](InputSystem& i) { i.PressKey(KeyCode::W); }, 1, 0, 0},
      {"S and D", [](InputSystem& i) { i.PressKey(KeyCode::S); i.PressKey(KeyCode::D); }, -1, 1, 0},
      {"Space", [](InputSystem& i) { i.PressKey(KeyCode::Space); }, 0, 0, 1},
      {"gas pedal and left", [](InputSystem& i) { i.PressVirtualButton("Car Gas"); i.PressVirtualButton("Car Left"); }, 1, -1, 0},
      {"W and gas pedal", [](InputSystem& i) { i.PressKey(KeyCode::W); i.PressVirtualButton("Car Gas"); }, 1, 0, 0},
      {"reverse and brake pedals", [](InputSystem& i) { i.PressVirtualButton("Car Reverse"); i.PressVirtualButton("Car Brake"); }, -1, 0, 1},
  };
  for (const Case& c : cases) {
    // Lets go of what the case before pressed. Without it W would still be held when the next row
    // presses S, and the two would work against each other.
    input.Clear();
    c.press(input);
    // The controls read the inputs during a step, so the values can be checked only after one.
    world.Step(0.02f);
    // Exact comparison works because these inputs give whole values. A key and a pedal for the
    // same thing do not add up: W with the gas pedal is 1, not 2.
    EXPECT_EQ(controls->Throttle(), c.throttle) << c.name;
    EXPECT_EQ(controls->Steering(), c.steering) << c.name;
    EXPECT_EQ(controls->Brake(), c.brake) << c.name;
  }
  // The reverse and brake pedals of the last case are still held and no step follows, so the zero
  // comes from switching the controls off.
  controls->SetEnabled(false);
  EXPECT_EQ(controls->Throttle(), 0) << "let go when the car is left";
}

// The touch-drag layer works with a mouse: the desktop's left button and motion arrive as the
// pointer's press and moves.
TEST_F(CarTest, TheCameraRigFollowsBehindAndTurnsWhileTheDragLayerIsDragged) {
  Settle();
  auto* rig = world.Find("Car Camera")->GetComponent<CarCameraRig>();
  GameObject* camera = world.Find("Car Camera/Camera");
  const Vector3 c = car->transform().Position();
  const Vector3 p = camera->transform().Position();
  EXPECT_NEAR(p.z, c.z - 6, 0.05f) << "behind the car";
  EXPECT_NEAR(p.y, c.y + 2.5f, 0.05f);
  // The camera looks 15 degrees down, which alone gives a dot product of about 0.966; 0.9 leaves
  // room for that tilt but not for a camera facing elsewhere.
  EXPECT_GT(glm::dot(camera->transform().Forward(), car->transform().Forward()), 0.9f) << "looking the car's way";

  UiSystem& ui = UiSystem::Of(world);
  ui.SetScreenSize({1920, 1080});
  // Moves are absolute positions counted from the press, with one step after each so that every
  // frame sees its own part of the drag. The release is at the last position and adds no motion.
  auto dragBy = [&](float dx, int frames) {
    ui.PointerDown({900, 500}, 0);
    for (int i = 1; i <= frames; ++i) {
      ui.PointerMove({900 + dx * static_cast<float>(i), 500}, 0);
      world.Step(0.02f);
    }
    ui.PointerUp({900 + dx * static_cast<float>(frames), 500}, 0);
  };
  // Per frame that is 45 units, 4.5 on the axis and 9 degrees of orbit; ten frames make 90.
  dragBy(45, 10);  // 450 canvas units: 45 units of the axis, 2 degrees each
  EXPECT_NEAR(rig->Orbit(), 90, 1e-3f);
  Seconds(1);
  EXPECT_NEAR(rig->Orbit(), 90, 1e-3f) << "kept until the return delay has passed";
  // Now 3.5 seconds after the release, the delay and the swing back must both be over.
  Seconds(2.5f);
  EXPECT_NEAR(rig->Orbit(), 0, 1e-3f) << "back behind the car";

  // The orbit is back at 0 here, so any turn from the second drag would show.
  world.Find("HUD/Mobile Drag")->SetActive(false);  // not the car's form any more
  dragBy(45, 10);
  EXPECT_NEAR(rig->Orbit(), 0, 1e-3f) << "an inactive drag layer turns nothing";
}

// Changing out of the car and back in: the car comes back at rest, its camera behind it.
TEST_F(CarTest, ACarActivatedAgainStartsAtRest) {
  Settle();
  Drive(1, 0, 0, 2);
  // Makes sure there is speed to lose; a car that had hardly moved would pass the check for rest
  // without showing anything.
  ASSERT_GT(controller->ForwardSpeed(), 3);
  GameObject* rig = world.Find("Car Camera");
  car->SetActive(false);
  rig->SetActive(false);
  Seconds(1);
  // Moved while inactive, so the car wakes up in its new place. Turned by 90 degrees it faces +x,
  // and forward speed left over from before would show up in x at the end.
  car->transform().SetPositionAndRotation({20, 1.75f, 0}, math::Euler(0, 90, 0));
  car->SetActive(true);
  rig->SetActive(true);
  world.Step(0.02f);
  // Not exactly zero, as the car is put down above the ground and has already fallen for one step.
  EXPECT_LT(glm::length(body->Velocity()), 0.5f);
  // After a single step the rig is already at the car's new heading, so it was set there and did
  // not swing round from its old yaw of about 0.
  EXPECT_NEAR(rig->GetComponent<CarCameraRig>()->Yaw(), 90, 1) << "right behind the car";
  Seconds(2);
  EXPECT_EQ(controller->WheelsOnGround(), 4);
  EXPECT_NEAR(car->transform().Position().x, 20, 0.3f);
}

// A car its content leaves without a chassis body or without wheels says why it does not drive,
// and pressing the gas changes nothing.
TEST(CarContent, ACarThatCannotDriveSaysSoOnce) {
  struct Row {
    const char* name;
    // One or more component objects in JSON, separated by commas and without a trailing one; they
    // are put into the car's component list after its collider.
    const char* components;
    const char* warning;
  };
  const Row rows[] = {
      {"no body", R"({"type": "CarController", "fields": {"Wheels": [{"Mount": [0, -0.2, 1], "Drives": true}]}})",
       "Car on Car has no RigidBody for its chassis; it does not drive"},
      {"no wheels", R"({"type": "RigidBody", "fields": {"mass": 800}}, {"type": "CarController"})",
       "Car on Car has no wheels; it does not drive"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Created before the world, so that warnings given while the scene loads are captured too.
    // Each row has its own and sees only its own warnings.
    LogCapture log;
    World world;
    world.MakeCurrent();
    PhysicsWorld::Of(world);
    const std::string scene = std::string(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [50, 1, 50]}}]},
      {"name": "Car", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "fields": {"size": [1.8, 0.6, 4]}}, )") +
                              row.components + "]}]}";
    ASSERT_TRUE(Content::LoadSceneText(world, scene, "car-content"));
    GameObject* car = world.Find("Car");
    auto* controller = car->GetComponent<CarController>();
    // Two seconds of full throttle. A warning repeated on each step would be counted up to 100
    // times below.
    for (int i = 0; i < 100; ++i) {
      controller->SetInput(1, 0, 0);
      world.Step(0.02f);
    }
    EXPECT_EQ(controller->WheelsOnGround(), 0);
    EXPECT_NEAR(car->transform().Position().z, 0, 0.05f) << "it went nowhere";
    const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), row.warning), 1);
  }
}

}  // namespace

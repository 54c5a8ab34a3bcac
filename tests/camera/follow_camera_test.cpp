// The follow camera: where it settles, how the bindings move its clamped quantities, focusing,
// the step that changes nothing when the camera is already in place, and the bumper.
#include <functional>
#include <string>
#include <vector>

#include "platform/packages/camera_bumper/visual_bounds.h"
#include "platform/packages/camera_bumper/camera_bumper.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "tests/camera/camera_fixture.h"

namespace camera_test {
namespace {

using engine::Vector3;
using Movement = game::SmoothCameraAdvanced::MovementType;

class FollowCameraTest : public CameraWorld {};

// One follower per movement type runs in the same world, and all three must end in the same place.
TEST_F(FollowCameraTest, SettlesBehindAndAboveLookingAtTheOffsetPoint) {
  struct Pair {
    Movement movement;
    engine::GameObject* target;
    engine::GameObject* camera;
  };
  std::vector<Pair> pairs;
  for (Movement movement : {Movement::Instant, Movement::LinearInterpolation, Movement::SphericalLinearInterpolation}) {
    // Each call creates a new target and camera and overwrites the fixture's pointers, so every
    // pair is kept in the list for the checks.
    game::SmoothCameraAdvanced& cam = FollowCamera({4, 0, 2});
    target->transform().SetRotation(engine::math::Euler(0, 90, 0));  // facing +x
    cam.lookAtOffset = {0, 1.5f, 0};
    cam.translationType = cam.rotationType = movement;
    pairs.push_back({movement, target, camera});
  }
  // 300 steps of 0.02 s are 6 seconds, enough for the two interpolating types to come within the
  // tolerance.
  Frames(300);
  for (const Pair& p : pairs) {
    const std::string row = engine::EnumName(p.movement);
    // 3 behind (along -x here) and 1 above the target's origin.
    EXPECT_NEAR(engine::math::Distance(p.camera->transform().Position(), {1, 1, 2}), 0, 1e-3f) << row;
    // The point looked at is the target's position plus the offset: (4, 0, 2) + (0, 1.5, 0).
    const Vector3 towardsLook = engine::math::Normalized(Vector3(4, 1.5f, 2) - p.camera->transform().Position());
    // Both vectors have length 1, so the dot product is the cosine of the angle between them;
    // 0.9999 allows less than one degree.
    EXPECT_GT(glm::dot(p.camera->transform().Forward(), towardsLook), 0.9999f) << row;
  }
}

TEST_F(FollowCameraTest, BindingsStepTheQuantitiesWithinTheirRanges) {
  struct Row {
    std::string name;
    std::function<void(CameraWorld&)> play;
    float distance, height, panX, panY;
  };
  const Row rows[] = {
      {"nothing pressed", [](CameraWorld& w) { w.Frames(10); }, 3, 1, 0, 0},
      // A unit of the wheel moves a quantity 100/60 of its step size, whatever the frame's length.
      {"a scroll forward zooms in", [](CameraWorld& w) { w.input.AddAxisDelta("Mouse ScrollWheel", 0.1f); w.Frames(1); },
       3 - 0.1f * 2 * 100 / 60, 1, 0, 0},
      {"a scroll back zooms out, lifts and pans up: two, one and a half steps",
       [](CameraWorld& w) { w.input.AddAxisDelta("Mouse ScrollWheel", -0.1f); w.Frames(1); }, 3 + 0.1f * 2 * 100 / 60,
       1 + 0.1f * 100 / 60, 0, 0.1f * 0.5f * 100 / 60},
      {"a scroll in a frame of another length counts the same",
       [](CameraWorld& w) { w.input.AddAxisDelta("Mouse ScrollWheel", 0.1f); w.world.Step(1.0f / 144); },
       3 - 0.1f * 2 * 100 / 60, 1, 0, 0},
      {"scrolling back for long stops at every maximum",
       [](CameraWorld& w) {
         for (int i = 0; i < 50; ++i) {
           w.input.AddAxisDelta("Mouse ScrollWheel", -1);
           w.Frames(1);
         }
       },
       10, 5, 0, 2},
      {"the right arrow pans one unit a second",
       [](CameraWorld& w) { w.input.PressKey(engine::KeyCode::RightArrow); w.Frames(25); }, 3, 1, 0.5f, 0},
      {"the right arrow stops at 1",
       [](CameraWorld& w) { w.input.PressKey(engine::KeyCode::RightArrow); w.Frames(100); }, 3, 1, 1, 0},
      {"the left arrow stops at -1",
       [](CameraWorld& w) { w.input.PressKey(engine::KeyCode::LeftArrow); w.Frames(100); }, 3, 1, -1, 0},
  };
  game::SmoothCameraAdvanced& cam = FollowCamera();
  for (const Row& row : rows) {
    cam.distance.SetCurrent(3);
    cam.height.SetCurrent(1);
    cam.panX.SetCurrent(0);
    cam.panY.SetCurrent(0);
    row.play(*this);
    EXPECT_NEAR(cam.distance.Current(), row.distance, 1e-4f) << row.name;
    EXPECT_NEAR(cam.height.Current(), row.height, 1e-4f) << row.name;
    EXPECT_NEAR(cam.panX.Current(), row.panX, 1e-4f) << row.name;
    EXPECT_NEAR(cam.panY.Current(), row.panY, 1e-4f) << row.name;
    input.Clear();
    Frames(1);
  }
}

// Instance() returns null while there is no camera to use, adds a follow camera to the object
// tagged as main camera when none exists, and afterwards returns that same one.
TEST_F(FollowCameraTest, TheFirstCameraFoundOrOneOnTheMainCamera) {
  EXPECT_EQ(game::SmoothCameraAdvanced::Instance(), nullptr);  // no main camera
  engine::GameObject* main = world.CreateObject("Main Camera");
  main->SetTag("MainCamera");
  game::SmoothCameraAdvanced* made = game::SmoothCameraAdvanced::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(&made->gameObject(), main);
  EXPECT_EQ(made->controls.size(), 5u);  // the default bindings
  // A second call must find the component made by the first and not add another.
  EXPECT_EQ(game::SmoothCameraAdvanced::Instance(), made);
}

TEST_F(FollowCameraTest, ACameraAlreadyInPlaceKeepsItsRotation) {
  game::SmoothCameraAdvanced& cam = FollowCamera();
  // Exactly the wanted place for a target at the origin facing +z: 3 behind and 1 above.
  camera->transform().SetPosition({0, 1, -3});
  // Turned and rolled in a way that looking at the target would not produce, so any update of the
  // rotation shows.
  const engine::Quaternion odd = engine::math::Euler(10, 20, 30);
  camera->transform().SetRotation(odd);
  Frames(5);
  EXPECT_TRUE(engine::math::Approximately(camera->transform().Rotation(), odd));
  // Once the target moves, it turns again.
  target->transform().SetPosition({0, 0, 1});
  // The wanted place is now (0, 1, -2), so the camera is no longer in place and this step turns
  // it.
  Frames(1);
  EXPECT_FALSE(engine::math::Approximately(camera->transform().Rotation(), odd));
  (void)cam;
}

// Without visual bounds there is nothing to size the camera to, so distance, pan and offset keep
// the values set here. No frame runs, so the checks see the effect of FocusOn alone.
TEST_F(FollowCameraTest, FocusingOnAPlainObjectOnlyChangesTheTarget) {
  game::SmoothCameraAdvanced& cam = FollowCamera();
  cam.distance.SetCurrent(7);
  cam.panX.SetCurrent(0.5f);
  cam.lookAtOffset = {0, 2, 0};
  engine::GameObject* other = world.CreateObject("Other");
  cam.FocusOn(other);
  EXPECT_EQ(cam.Target(), other);
  EXPECT_EQ(cam.distance.Current(), 7);
  EXPECT_EQ(cam.panX.Current(), 0.5f);
  EXPECT_EQ(cam.lookAtOffset, Vector3(0, 2, 0));
}

TEST_F(FollowCameraTest, TheBumperBringsTheCameraInFrontOfAWallBehindTheTarget) {
  // The target looks along +z; the camera wants to be 3 behind and 1 above it, at z = -3; a
  // wall's near face stands at z = -2.
  engine::PhysicsWorld::Of(world);
  engine::GameObject* wall = world.CreateObject("Wall");
  // One unit deep and centred at -2.5, the wall covers z from -3 to -2, so the wanted place lies
  // at its far face and the wall stands between it and the target.
  wall->transform().SetPosition({0, 1, -2.5f});
  wall->AddComponent<engine::BoxCollider>()->SetSize({10, 10, 1});
  game::SmoothCameraAdvanced& cam = FollowCamera();
  auto* bumper = camera->AddComponent<engine::CameraBumper>();
  camera->AddComponent<engine::BoxCollider>();  // the camera's own volume never blocks
  target->AddComponent<engine::BoxCollider>();
  // FollowCamera() set the target before the bumper existed, so it has to be set again for the
  // bumper to learn of it.
  cam.SetTarget(target);  // into the bumper's ignore list
  // No interpolation, so a few frames are enough to reach the final place.
  cam.translationType = Movement::Instant;
  Frames(3);
  const Vector3 at = camera->transform().Position();
  // The camera keeps the cast radius as its distance from the near face; the small term is
  // tolerance.
  EXPECT_GT(at.z, -2 + bumper->CastRadius - 1e-3f);  // in front of the wall
  // It must stop near the wall and not be pulled all the way in to the target.
  EXPECT_LT(at.z, -1);
  // Both objects carry a box collider of their own, which would otherwise count as an obstacle.
  EXPECT_TRUE(bumper->IsIgnored(target));
  EXPECT_TRUE(bumper->IsIgnored(camera));

  // Without the wall, it goes to the wanted position.
  world.Destroy(wall);
  Frames(3);
  EXPECT_NEAR(engine::math::Distance(camera->transform().Position(), {0, 1, -3}), 0, 1e-4f);
}

TEST_F(FollowCameraTest, AStepBesideTheTargetNeverPullsTheCameraIntoIt) {
  // The training yard's case: the target stands on the ground with its back to a 0.4 high step
  // that starts right behind its heels, the camera wanted 4.5 behind and 2.6 above, looking at
  // the upper body 1.5 up. The line from the feet would meet the step at once; the camera must
  // keep a metre from the upper body, stay above the ground and see the upper body clearly.
  engine::PhysicsWorld::Of(world);
  engine::GameObject* ground = world.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
  struct Row {
    const char* name;
    Vector3 stepCentre, stepSize;
  };
  const Row rows[] = {
      {"a low step behind the heels", {0, 0.2f, -1.8f}, {4, 0.4f, 3}},
      {"a wall behind the back", {0, 2, -0.6f}, {6, 4, 0.4f}},
      {"a wall behind and a ledge over the head", {0, 2, -0.7f}, {6, 4, 0.4f}},
  };
  game::SmoothCameraAdvanced& cam = FollowCamera();
  camera->AddComponent<engine::CameraBumper>();
  cam.SetTarget(target);
  cam.lookAtOffset = {0, 1.5f, 0};
  cam.distance.SetCurrent(4.5f);
  cam.height.SetCurrent(2.6f);
  for (const Row& row : rows) {
    engine::GameObject* step = world.CreateObject("Step");
    step->transform().SetPosition(row.stepCentre);
    step->AddComponent<engine::BoxCollider>()->SetSize(row.stepSize);
    camera->transform().SetPosition({0, 2.6f, -4.5f});
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      const Vector3 eye = camera->transform().Position();
      const Vector3 body(0, 1.5f, 0);
      ASSERT_GE(glm::length(eye - body), cam.minDistance - 1e-3f) << row.name << ", frame " << i;
      ASSERT_GT(eye.y, 0) << row.name << ", frame " << i;
      ASSERT_FALSE(engine::Physics::Raycast(body, glm::normalize(eye - body), glm::length(eye - body)))
          << row.name << ": the line to the upper body is blocked, frame " << i;
    }
    EXPECT_GT(camera->transform().Position().y, 1.5f) << row.name << ": from above";
    world.Destroy(step);
    Frames(1);
  }
}

// Focusing on an object with visual bounds looks at its top, picks height and distance from its
// size and clears both pans.
TEST_F(FollowCameraTest, FocusingOnAnObjectWithVisualBoundsSizesTheCameraToIt) {
  struct Row {
    float tall;
    float height, distance;
  };
  // The 12 unit tall object would need more than the ranges allow, so height and distance end at
  // their maximums, 5 and 10.
  const Row rows[] = {{2, 2.5f, 3}, {12, 5, 10}};
  game::SmoothCameraAdvanced& cam = FollowCamera();
  for (const Row& row : rows) {
    engine::GameObject* robot = world.CreateObject("Robot");
    robot->AddComponent<engine::VisualBounds>();
    // The renderer sits on a child, so the bounds have to take in more than the focused object
    // itself.
    engine::GameObject* body = world.CreateObject("Body", robot);
    // Raised by half its height, the body stands on y = 0: the 12 tall one has its centre at 6.
    body->transform().SetPosition({0, row.tall / 2, 0});
    body->transform().SetLocalScale({1, row.tall, 1});
    body->AddComponent<engine::MeshRenderer>();
    // Nonzero pans, so that the reset to 0 can be seen in each row.
    cam.panX.SetCurrent(0.5f);
    cam.panY.SetCurrent(1);
    cam.FocusOn(robot);
    const std::string name = std::to_string(row.tall) + " tall";
    EXPECT_EQ(cam.Target(), robot) << name;
    EXPECT_NEAR(cam.height.Current(), row.height, 1e-4f) << name;
    EXPECT_NEAR(cam.distance.Current(), row.distance, 1e-4f) << name;
    EXPECT_NEAR(cam.lookAtOffset.y, row.tall, 1e-4f) << name;
    EXPECT_EQ(cam.panX.Current(), 0) << name;
    EXPECT_EQ(cam.panY.Current(), 0) << name;
  }
}

}  // namespace
}  // namespace camera_test

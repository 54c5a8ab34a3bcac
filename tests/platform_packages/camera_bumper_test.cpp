// The camera bumper: a wall between target and camera brings the camera in front of it, an
// ignored object or a trigger does not, nothing in between leaves the wanted position; and the
// visual bounds a followed object exposes.
#include <gtest/gtest.h>

#include <string>

#include "platform/packages/camera_bumper/camera_bumper.h"
#include "platform/packages/camera_bumper/visual_bounds.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/content.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace bumpertest {
namespace {

using engine::Vector3;

// A target at the origin looking along +z, its camera wanted 6 behind it (at z = -6), a wall
// (1 thick, its near face at z = -2.5) and a pillar standing in the way, and a trigger volume.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "CameraBumper", "fields": {"CastRadius": 0.25, "Margin": 0.1}}]},
  {"name": "Target", "position": [0, 1, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Wall", "position": [0, 1, -3], "components": [{"type": "BoxCollider", "fields": {"size": [10, 10, 1]}}]},
  {"name": "Pillar", "position": [0, 1, -1.5], "children": [
    {"name": "Block", "components": [{"type": "BoxCollider", "fields": {"size": [1, 10, 0.4]}}]}]},
  {"name": "Mist", "position": [0, 1, -1], "components": [
    {"type": "BoxCollider", "fields": {"size": [10, 10, 0.2], "isTrigger": true}}]}
]})";

class CameraBumperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.MakeCurrent();
    engine::PhysicsWorld::Of(world);
    ASSERT_TRUE(engine::Content::LoadSceneText(world, kScene, "bumper-test"));
    world.Step(0.02f);
    camera = world.Find("Camera");
    target = world.Find("Target");
    bumper = camera->GetComponent<engine::CameraBumper>();
    ASSERT_NE(bumper, nullptr);
  }
  engine::GameObject* Object(const std::string& name) { return world.Find(name); }

  engine::World world;
  engine::GameObject* camera = nullptr;
  engine::GameObject* target = nullptr;
  engine::CameraBumper* bumper = nullptr;
};

TEST_F(CameraBumperTest, StopsInFrontOfTheFirstObstacleNotIgnored) {
  const Vector3 wanted{0, 1, -6};
  struct Row {
    std::string name;
    std::vector<std::string> ignored;
    std::vector<std::string> removed;  // objects taken off the ignore list again
    float z;                           // where the camera should go
  };
  // The sphere (0.25) touches a face at z = face + 0.25; the camera stops 0.1 nearer the target.
  const Row rows[] = {
      {"the pillar is nearest", {}, {}, -1.3f + 0.25f + 0.1f},
      {"an ignored parent lets the sphere pass its child: the wall", {"Pillar"}, {}, -2.5f + 0.25f + 0.1f},
      {"ignoring the wall too leaves the wanted position", {"Pillar", "Wall"}, {}, -6},
      {"taken off the list, the wall blocks again", {"Pillar", "Wall"}, {"Wall"}, -2.5f + 0.25f + 0.1f},
  };
  for (const Row& row : rows) {
    bumper->Ignore.clear();
    for (const std::string& name : row.ignored) bumper->AddIgnore(Object(name));
    for (const std::string& name : row.removed) bumper->RemoveIgnore(Object(name));
    const Vector3 at = bumper->UpdatePosition(*target, camera, wanted, 0.1f);
    EXPECT_NEAR(at.x, 0, 1e-3f) << row.name;
    EXPECT_NEAR(at.y, 1, 1e-3f) << row.name;
    EXPECT_NEAR(at.z, row.z, 0.02f) << row.name;
  }
}

TEST_F(CameraBumperTest, LeavesTheWantedPositionWhenNothingIsInBetween) {
  struct Row {
    std::string name;
    Vector3 wanted;
  };
  const Row rows[] = {
      {"in front of the target, away from every volume", {0, 1, 4}},
      {"at the target itself", {0, 1, 0}},
  };
  for (const Row& row : rows) {
    const Vector3 at = bumper->UpdatePosition(*target, camera, row.wanted, 0.1f);
    EXPECT_NEAR(engine::math::Distance(at, row.wanted), 0, 1e-5f) << row.name;
  }
}

TEST_F(CameraBumperTest, LayersOutsideTheMaskAndADisabledBumperDoNotBlock) {
  const Vector3 wanted{0, 1, -6};
  bumper->AddIgnore(Object("Pillar"));
  bumper->LayerMask = engine::LayerMask{1u << 12};  // the wall is on Default
  EXPECT_NEAR(bumper->UpdatePosition(*target, camera, wanted, 0.1f).z, -6, 1e-5f);
  bumper->LayerMask = engine::LayerMask{~0u};
  bumper->SetEnabled(false);
  EXPECT_NEAR(bumper->UpdatePosition(*target, camera, wanted, 0.1f).z, -6, 1e-5f);
}

TEST(VisualBoundsTest, BoxesTheActiveRenderersOfTheObjectAndItsChildren) {
  engine::World world;
  world.MakeCurrent();
  ASSERT_TRUE(engine::Content::LoadSceneText(world, R"({"objects": [
    {"name": "Robot", "position": [2, 0, 0], "components": [{"type": "VisualBounds"}], "children": [
      {"name": "Body", "position": [0, 1, 0], "scale": [1, 2, 1], "components": [{"type": "MeshRenderer"}]},
      {"name": "Head", "position": [0, 2.25, 0], "scale": [0.5, 0.5, 0.5], "components": [{"type": "MeshRenderer"}]},
      {"name": "Stowed Gun", "active": false, "position": [0, 9, 0], "components": [{"type": "MeshRenderer"}]}]},
    {"name": "Bare", "position": [5, 0, 0], "components": [{"type": "VisualBounds"}]}]})",
                                             "bounds-test"));
  const auto* robot = world.Find("Robot")->GetComponent<engine::VisualBounds>();
  ASSERT_TRUE(robot->HasRenderers());
  const engine::Aabb box = robot->WorldBounds();
  EXPECT_NEAR(box.min.y, 0, 1e-4f);
  EXPECT_NEAR(box.max.y, 2.5f, 1e-4f);  // the inactive gun above does not count
  EXPECT_NEAR(box.min.x, 1.5f, 1e-4f);
  EXPECT_NEAR(box.max.x, 2.5f, 1e-4f);

  const auto* bare = world.Find("Bare")->GetComponent<engine::VisualBounds>();
  EXPECT_FALSE(bare->HasRenderers());
  EXPECT_EQ(bare->WorldBounds().Size(), Vector3(0));
  EXPECT_EQ(bare->WorldBounds().Center(), Vector3(5, 0, 0));
}

}  // namespace
}  // namespace bumpertest

// Finish points: the player reaching the shown one completes its objective, once, whatever
// number of its volumes touch it; anything else, or a point not yet shown, completes nothing.
#include <gtest/gtest.h>

#include "level/finish_point.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "tests/level/gameplay_scene.h"

namespace level_test {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;

// A body that moves where it is put, on `layer`, with a second volume on a child when `twoVolumes`.
GameObject* Body(engine::World& world, const char* name, int layer, bool twoVolumes) {
  GameObject* body = world.CreateObject(name);
  body->SetLayer(layer);
  body->transform().SetPosition({0, 0.5f, -30});
  auto* rb = body->AddComponent<engine::RigidBody>();
  rb->SetKinematic(true);
  body->AddComponent<engine::BoxCollider>();
  if (twoVolumes) {
    GameObject* arm = world.CreateObject("Arm", body);
    arm->SetLayer(layer);
    arm->transform().SetLocalPosition({0.3f, 0, 0});
    arm->AddComponent<engine::SphereCollider>();
  }
  return body;
}

TEST_F(GamePlayScene, FinishPointsCompleteTheirObjectiveOnceWhenThePlayerReachesThem) {
  StartLevel();  // level 1 of 2, two objectives: the first finish point shown
  for (size_t j = 0; j < scene.finishPoints[0].size(); ++j) {
    GameObject* point = scene.finishPoints[0][j];
    point->transform().SetPosition({20.0f * static_cast<float>(j), 0, 0});
    auto* volume = point->AddComponent<engine::BoxCollider>();
    volume->SetTrigger(true);
    volume->SetSize({4, 4, 4});
    point->AddComponent<game::FinishPoint>()->PlayerLayers.value = 1u << kPlayerLayer;
  }
  GameObject* enemy = Body(world, "Enemy", kEnemyLayer, false);
  GameObject* player = Body(world, "Player", kPlayerLayer, true);
  Run(0.5f);
  ASSERT_EQ(Game().Objectives, 2);

  struct Step {
    const char* what;
    GameObject* who;
    Vector3 where;
    int objectivesLeft;
  };
  const Step steps[] = {
      {"an enemy at the shown point", enemy, {0, 0.5f, 0}, 2},
      {"the player at the point not yet shown", player, {20, 0.5f, 0}, 2},
      {"the player at the shown point, two volumes at once", player, {0, 0.5f, 0}, 1},
      {"the player away and back: that point is done and hidden", player, {0, 0.5f, -30}, 1},
      {"back at the done point", player, {0, 0.5f, 0}, 1},
      {"the player at the next point, shown now", player, {20, 0.5f, 0}, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.who->transform().SetPosition(s.where);
    Run(0.5f);
    EXPECT_EQ(Game().Objectives, s.objectivesLeft);
  }
  EXPECT_TRUE(Controller().OutcomeDecided());
}

}  // namespace
}  // namespace level_test

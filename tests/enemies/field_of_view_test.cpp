/*
 * Checks how a field of view picks its targets, both in single mode, which fills Target, and in
 * multi mode, which fills visibleTargets. The tests of cone, walls and target keeping call Search
 * directly on an inactive eye, so each result comes from one known search. Another test activates
 * the eye and lets the frames drive it. Players and walls are boxes told apart by layer masks, and
 * a box that is moved must be synced to physics before a direct search.
 */
#include "enemies/field_of_view.h"

#include <cmath>

#include "platform/physics/physics.h"
#include "tests/enemies/enemy_rig.h"

namespace enemies_test {
namespace {

class FieldOfViewTest : public EnemyRig {
 protected:
  // An eye at the origin looking along +z with a 90 degree cone of radius 10.
  game::FieldOfView* Eye(bool single = true) {
    engine::GameObject* o = world.CreateObject("Eye");
    // Stays inactive so that the eye's own timed searches do not mix with the test's calls.
    o->SetActive(false);
    auto* view = o->AddComponent<game::FieldOfView>();
    view->GiveSingleTarget = single;
    view->viewRadius = 10;
    view->viewAngle = 90;
    view->targetMask.value = 1u << kPlayerLayer;
    view->obstacleMask.value = 1u << kWallLayer;
    return view;
  }
  // Measures the angle from +z towards +x: 44 degrees at distance 5 gives about (3.47, 0, 3.60).
  static Vector3 At(float degreesOff, float distance) {
    const float a = degreesOff * engine::math::kDeg2Rad;
    return {distance * std::sin(a), 0, distance * std::cos(a)};
  }
};

TEST_F(FieldOfViewTest, ConeAndRadiusDecideWhatIsSeen) {
  struct Row {
    const char* name;
    float degreesOff, distance;
    bool seen;
  } rows[] = {
      {"straight ahead", 0, 5, true},       {"44 degrees off", 44, 5, true},
      {"on the edge (45.1 off)", 45.1f, 5, false},     {"other side, 44 off", -44, 5, true},
      {"behind", 180, 5, false},            {"beyond the radius", 0, 12, false},
  };
  for (const Row& row : rows) {
    for (bool single : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (single ? " (single)" : " (multi)"));
      game::FieldOfView* view = Eye(single);
      engine::GameObject* player = Player("Player", At(row.degreesOff, row.distance));
      view->Search();
      const bool seen = single ? view->Target == player : view->visibleTargets.size() == 1;
      EXPECT_EQ(seen, row.seen);
      world.Destroy(&view->gameObject());
      world.Destroy(player);
      // Lets the destroyed player leave the world, so the next row's search cannot find it.
      Frames(1);
    }
  }
}

TEST_F(FieldOfViewTest, AWallHidesFromTheMultiTargetSearchOnly) {
  // The wall spans x from -2 to 2. The line to Hidden runs straight through it, while the line to
  // Open is already at x = 3 when it reaches z = 3 and passes beside it.
  Box("Wall", {0, 0, 3}, {4, 4, 0.2f}, kWallLayer);
  engine::GameObject* hidden = Player("Hidden", {0, 0, 6});
  engine::GameObject* open = Player("Open", {5, 0, 5});

  game::FieldOfView* multi = Eye(false);
  multi->Search();
  ASSERT_EQ(multi->visibleTargets.size(), 1u);
  EXPECT_EQ(multi->visibleTargets[0], open);

  world.Destroy(open);
  Frames(1);
  // With Open gone, Hidden is the only candidate left, so finding it shows that the wall does not
  // block a single search.
  game::FieldOfView* single = Eye(true);
  single->Search();
  EXPECT_EQ(single->Target, hidden);
}

TEST_F(FieldOfViewTest, TargetIsKeptOutsideTheConeAndLostWhenTheSphereEmpties) {
  game::FieldOfView* view = Eye();
  engine::GameObject* player = Player("Player", {0, 0, 5});
  engine::GameObject* aim = world.CreateObject("Head", player);
  // The tag marks the child that the search reports as LookAt; Hand, tagged differently, must not
  // be picked.
  aim->SetTag("LookAt");
  world.CreateObject("Hand", player)->SetTag("Untagged");
  view->Search();
  EXPECT_EQ(view->Target, player);
  EXPECT_EQ(view->LookAt, aim);

  player->transform().SetPosition({0, 0, -5});  // behind: still in the sphere
  engine::Physics::SyncTransforms();
  view->Search();
  EXPECT_EQ(view->Target, player);

  player->transform().SetPosition({0, 0, -30});  // the sphere is empty
  engine::Physics::SyncTransforms();
  view->Search();
  EXPECT_FALSE(view->Target);
  EXPECT_EQ(view->LookAt, aim) << "the search never clears LookAt";
}

TEST_F(FieldOfViewTest, SearchesWhileEnabledAndFreezesItsTargetWhenDisabled) {
  game::FieldOfView* view = Eye();
  engine::GameObject* player = Player("Player", {0, 0, 5});
  view->gameObject().SetActive(true);
  EXPECT_FALSE(view->Target) << "the first search waits a hundredth of a second";
  // One frame is 1/64 s, about 0.0156 s, which is longer than that wait.
  Frames(1);
  EXPECT_EQ(view->Target, player);

  view->SetEnabled(false);
  // This would empty the sphere, so Target could not survive if searches were still running.
  player->transform().SetPosition({0, 0, -30});
  Frames(3);
  EXPECT_EQ(view->Target, player);

  view->SetEnabled(true);
  Frames(2);
  EXPECT_FALSE(view->Target);
}

TEST_F(FieldOfViewTest, DirFromAngleTurnsWithTheOwnHeadingUnlessGlobal) {
  game::FieldOfView* view = Eye();
  // Turned by 90 degrees, the eye's own angle 0 points along +x, while global angle 0 stays on +z.
  view->transform().SetEulerAngles({0, 90, 0});
  const Vector3 local = view->DirFromAngle(0, false);
  const Vector3 global = view->DirFromAngle(0, true);
  EXPECT_NEAR(local.x, 1, 1e-5f);
  EXPECT_NEAR(local.z, 0, 1e-5f);
  EXPECT_NEAR(global.x, 0, 1e-5f);
  EXPECT_NEAR(global.z, 1, 1e-5f);
}

}  // namespace
}  // namespace enemies_test

// The minimap read from content: blips placed top-down around the followed target, turned with
// it when asked, held at the edge or left out beyond its reach, hidden markers and the target's
// own left out; the target switched at run time; the overlay's widgets in their corner.
#include <gtest/gtest.h>

#include "platform/packages/minimap/minimap.h"
#include "platform/packages/minimap/minimap_marker.h"
#include "platform/packages/minimap/minimap_overlay.h"
#include "platform/scene/content.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace engine;

// Positions on the map are offsets from the target divided by the range of 10. Far Enemy and
// Finish both stand 30 away, but only Finish asks for clampToEdge, so one drops out and the other
// stays at the edge. Keep the order of the objects: later checks read blips and widgets by index.
constexpr const char* kField = R"({"objects": [
  {"name": "Minimap", "components": [{"type": "Minimap", "fields": {"target": "Robot", "range": 10, "size": 300, "margin": 30}}]},
  {"name": "Robot", "components": [{"type": "MinimapMarker", "fields": {"color": "#00ff00"}}]},
  {"name": "Car", "position": [0, 0, 4], "components": [{"type": "MinimapMarker"}]},
  {"name": "Enemy", "position": [5, 0, 0], "components": [{"type": "MinimapMarker", "fields": {"color": "#ff0000"}}]},
  {"name": "Far Enemy", "position": [30, 0, 0], "components": [{"type": "MinimapMarker"}]},
  {"name": "Finish", "position": [0, 0, -30], "components": [{"type": "MinimapMarker", "fields": {"clampToEdge": true, "icon": "pictures/minimap/disc.png"}}]}
]})";

// Each test gets its own fixture and world, so a test may destroy objects or change the map
// without touching the next one.
class MinimapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Content::LoadSceneText(world, kField, "field"));
    // The first test reads the blips without stepping again, so this step has to come before any
    // check.
    world.Step(0.02f);
    map = Minimap::Instance();
    ASSERT_NE(map, nullptr);
  }
  // Where the marker of that object is on the map; false when it is not shown.
  bool BlipOf(const char* name, Vector2& at) {
    // A blip without a marker is passed over before its object is read. When nothing matches, `at`
    // keeps its old value, so callers must look at the result first.
    for (const MinimapBlip& b : map->Blips())
      if (b.marker && b.marker->gameObject().Name() == name) return at = b.position, true;
    return false;
  }
  // The expected position is in map units, where 1 is the full range. The ASSERT leaves only this
  // helper, not the calling test, but it does stop a missing blip from being compared through an
  // unset position.
  void ExpectAt(const char* name, Vector2 expected) {
    Vector2 at;
    ASSERT_TRUE(BlipOf(name, at)) << name;
    EXPECT_NEAR(at.x, expected.x, 1e-4f) << name;
    EXPECT_NEAR(at.y, expected.y, 1e-4f) << name;
  }
  World world;
  Minimap* map = nullptr;
};

TEST_F(MinimapTest, BlipsAreTopDownAroundTheTarget) {
  ExpectAt("Enemy", {0.5f, 0});
  ExpectAt("Car", {0, 0.4f});
  // The offset of -30 would be -3 in map units; clamping holds it at -1.
  ExpectAt("Finish", {0, -1});
  Vector2 at;
  EXPECT_FALSE(BlipOf("Far Enemy", at)) << "beyond the map's reach";
  EXPECT_FALSE(BlipOf("Robot", at)) << "the target's own marker";
  // Six objects stand in the field and five carry markers; without the Robot's own and Far Enemy,
  // three are left.
  EXPECT_EQ(map->Blips().size(), 3u);
  EXPECT_TRUE(map->Blips().back().atEdge);
}

TEST_F(MinimapTest, TheMapTurnsWithItsTargetWhenAsked) {
  GameObject* robot = world.Find("Robot");
  robot->transform().SetEulerAngles({0, 90, 0});  // facing +x, towards the enemy
  world.Step(0.02f);
  // The map is still north up, so turning the robot moves no blip.
  ExpectAt("Enemy", {0.5f, 0});
  EXPECT_NEAR(map->TargetAngle(), 90, 1e-3f) << "north up: the arrow turns";
  map->rotateWithTarget = true;
  world.Step(0.02f);
  // With the heading of 90 degrees now pointing up, the enemy straight ahead moves from the right
  // to the top, and the car, which lies towards +z, moves to the left.
  ExpectAt("Enemy", {0, 0.5f});
  ExpectAt("Car", {-0.4f, 0});
  // The map has taken over the turn, so the arrow points straight up again.
  EXPECT_NEAR(map->TargetAngle(), 0, 1e-3f);
}

TEST_F(MinimapTest, HiddenMarkersLeaveTheMapAndTheTargetCanChange) {
  MinimapMarker* enemy = world.Find("Enemy")->GetComponent<MinimapMarker>();
  // Hiding goes through a message by name and showing through a direct call, so both ways in are
  // covered.
  world.Find("Enemy")->SendMessage("Hide");
  world.Step(0.02f);
  Vector2 at;
  EXPECT_FALSE(BlipOf("Enemy", at));
  enemy->Show();
  world.Step(0.02f);
  EXPECT_TRUE(BlipOf("Enemy", at));

  map->SetTarget(world.Find("Car"));  // the player changed into the car
  world.Step(0.02f);
  // Seen from the car at z 4, the robot is at -4, which is -0.4 of the range. Its marker shows now
  // because it is no longer the target's own.
  ExpectAt("Robot", {0, -0.4f});
  EXPECT_FALSE(BlipOf("Car", at));

  world.Destroy(world.Find("Enemy"));
  world.Step(0.02f);  // gone at the end of this frame
  world.Step(0.02f);
  EXPECT_FALSE(BlipOf("Enemy", at)) << "a marker leaves with its object";
  // Robot and the clamped Finish remain; the car is the target and Far Enemy is still out of
  // reach.
  EXPECT_EQ(map->Blips().size(), 2u);

  world.Destroy(world.Find("Car"));
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_TRUE(map->Blips().empty()) << "no target, no blips";
  EXPECT_EQ(map->Target(), nullptr);
}

// Markers come and go at run time: added, switched off and on, their object put away and
// brought back, the marker alone destroyed.
TEST_F(MinimapTest, MarkersAddedAndRemovedAtRunTimeComeAndGo) {
  GameObject* scout = world.CreateObject("Scout");
  scout->transform().SetPosition({0, 0, -5});
  MinimapMarker* marker = scout->AddComponent<MinimapMarker>();
  world.Step(0.02f);
  ExpectAt("Scout", {0, -0.5f});
  // The three blips of the field plus the scout.
  EXPECT_EQ(map->Blips().size(), 4u);

  struct Row {
    const char* what;
    void (*change)(GameObject&, MinimapMarker&);
    bool shown;
  };
  const Row rows[] = {
      {"marker switched off", [](GameObject&, MinimapMarker& m) { m.SetEnabled(false); }, false},
      {"marker switched on", [](GameObject&, MinimapMarker& m) { m.SetEnabled(true); }, true},
      {"object put away", [](GameObject& o, MinimapMarker&) { o.SetActive(false); }, false},
      {"object brought back", [](GameObject& o, MinimapMarker&) { o.SetActive(true); }, true},
  };
  // The rows share one scout and build on each other: each "on" row undoes the "off" row before
  // it, so their order matters.
  for (const Row& row : rows) {
    row.change(*scout, *marker);
    world.Step(0.02f);
    Vector2 at;
    EXPECT_EQ(BlipOf("Scout", at), row.shown) << row.what;
    EXPECT_EQ(map->Blips().size(), row.shown ? 4u : 3u) << row.what;
  }

  // This destroys the component alone, and the scout itself stays in the world.
  world.Destroy(marker);
  world.Step(0.02f);
  world.Step(0.02f);
  Vector2 at;
  EXPECT_FALSE(BlipOf("Scout", at)) << "the marker destroyed, its object kept";
  EXPECT_EQ(map->Blips().size(), 3u);
}

// A round map reaches `range` in every direction, a square one to its corners.
TEST_F(MinimapTest, WhatIsInReachFollowsTheMapsShape) {
  GameObject* corner = world.CreateObject("Corner");
  // The distance is about 11.3, outside a circle of radius 10, while each axis is at 8 and so
  // inside the square.
  corner->transform().SetPosition({8, 0, 8});
  corner->AddComponent<MinimapMarker>();
  struct Row {
    MinimapShape shape;
    bool shown;
  };
  // Square comes last on purpose for the check after the loop, which needs the corner's blip still
  // on the map.
  for (Row row : {Row{MinimapShape::Round, false}, Row{MinimapShape::Square, true}}) {
    map->shape = row.shape;
    world.Step(0.02f);
    Vector2 at;
    EXPECT_EQ(BlipOf("Corner", at), row.shown) << (row.shape == MinimapShape::Round ? "round" : "square");
  }
  ExpectAt("Corner", {0.8f, 0.8f});
}

TEST_F(MinimapTest, TheOverlaySitsInItsCornerInTheMapsShape) {
  UiSystem::Of(world).SetScreenSize({1920, 1080});
  MinimapOverlay& overlay = map->ShowOverlay();
  world.Step(0.02f);
  const Rect r = UiSystem::Of(world).ScreenRect(*overlay.Frame());
  // The numbers are screen size less margin less map size: 1590 across and 750 up.
  EXPECT_NEAR(r.x, 1920 - 30 - 300, 0.01f);
  EXPECT_NEAR(r.y, 1080 - 30 - 300, 0.01f);
  EXPECT_NEAR(r.width, 300, 0.01f);
  EXPECT_EQ(overlay.Background()->picture.path, MinimapOverlay::kDisc);
  ASSERT_EQ(overlay.BlipWidgets().size(), 3u);
  // Widgets follow the order of the blips: Car is 0, Enemy is 1 and Finish is 2.
  const Rect enemy = UiSystem::Of(world).ScreenRect(*overlay.BlipWidgets()[1]);
  EXPECT_GT(enemy.x + enemy.width / 2, r.x + r.width / 2 + 50) << "right of the centre";
  EXPECT_EQ(overlay.BlipWidgets()[1]->GetComponent<Image>()->color, Color(1, 0, 0, 1));
  EXPECT_EQ(overlay.BlipWidgets()[2]->GetComponent<Image>()->picture.path, "pictures/minimap/disc.png");

  map->shape = MinimapShape::Square;
  map->corner = MinimapCorner::BottomLeft;
  world.Step(0.02f);
  // The frame is measured afresh, since `r` holds the rectangle from before the corner changed.
  const Rect s = UiSystem::Of(world).ScreenRect(*overlay.Frame());
  EXPECT_NEAR(s.x, 30, 0.01f);
  // A bottom corner sits at y 30, so screen y counts upwards from the bottom edge.
  EXPECT_NEAR(s.y, 30, 0.01f);
  EXPECT_TRUE(overlay.Background()->picture.Empty());
  // No step follows, so switching the map off has to hide the overlay at once.
  map->SetEnabled(false);
  EXPECT_FALSE(overlay.Frame()->ActiveInHierarchy());
}

}  // namespace

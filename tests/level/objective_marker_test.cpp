// The on-screen marker of the current objective: over the finish point shown when the camera
// sees it, held at the screen's edge on its side when it is behind the camera, hidden without one.
#include <gtest/gtest.h>

#include "level/finish_point.h"
#include "level/objective_marker.h"
#include "platform/core/application.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {

class ObjectiveMarkerTest : public ::testing::Test {
 protected:
  ObjectiveMarkerTest() {
    world.MakeCurrent();
    engine::ScreenMode mode;
    mode.width = 1920;
    mode.height = 1080;
    engine::SystemInfo::SetCurrentScreenMode(mode);
    engine::UiSystem::Of(world).SetScreenSize({1920, 1080});
    engine::GameObject* camera = world.CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::GameObject* canvas = world.CreateObject("Marker Canvas");
    canvas->AddComponent<engine::Canvas>();
    markerObject = world.CreateObject("Marker", canvas);
    markerObject->AddComponent<engine::RectTransform>()->Set({0, 0}, {0, 0}, {-30, -30}, {30, 30});
    markerObject->AddComponent<engine::Image>();
    engine::GameObject* label = world.CreateObject("Distance", markerObject);
    distance = label->AddComponent<engine::Text>();
    marker = canvas->AddComponent<game::ObjectiveMarker>();
    marker->Marker = markerObject;
    marker->Distance = distance;
    marker->Height = 0;
    point = world.CreateObject("Finish");
    point->AddComponent<game::FinishPoint>();
  }
  void Place(engine::Vector3 at) {
    point->transform().SetPosition(at);
    world.Step(0.1f);
  }

  engine::World world;
  engine::GameObject* markerObject = nullptr;
  engine::Text* distance = nullptr;
  game::ObjectiveMarker* marker = nullptr;
  engine::GameObject* point = nullptr;
};

TEST_F(ObjectiveMarkerTest, PointsAtTheShownPointOnScreenOrFromTheEdgeAndHidesWithoutOne) {
  // 1. Ahead: over the point, in the middle of the screen, with its distance.
  Place({0, 0, 20});
  ASSERT_TRUE(marker->Shown());
  EXPECT_FALSE(marker->AtEdge());
  EXPECT_NEAR(marker->Position().x, 960, 1);
  EXPECT_NEAR(marker->Position().y, 540, 1);
  EXPECT_TRUE(markerObject->ActiveSelf());
  EXPECT_EQ(distance->GetText(), "20 m");
  // 2. Far to the right of the view: at the right edge.
  Place({200, 0, 20});
  EXPECT_TRUE(marker->AtEdge());
  EXPECT_NEAR(marker->Position().x, 1920 - marker->EdgeMargin, 1);
  // 3. Behind on the left: at the left edge, not mirrored to the right.
  Place({-10, 0, -20});
  EXPECT_TRUE(marker->AtEdge());
  EXPECT_NEAR(marker->Position().x, marker->EdgeMargin, 1);
  // 4. No point shown: no marker.
  point->SetActive(false);
  world.Step(0.1f);
  EXPECT_FALSE(marker->Shown());
  EXPECT_FALSE(markerObject->ActiveSelf());
}

}  // namespace

// A canvas inside another that overrides sorting draws, and takes taps, at its own order: over a
// canvas of a higher order than its parent's, under one of a higher order still; a canvas that
// shrinks to fit keeps its whole reference resolution on the screen.
#include <gtest/gtest.h>

#include "tests/platform_ui/ui_fixture.h"

namespace {

using uitest::UiTest;

TEST_F(UiTest, ANestedCanvasThatOverridesSortingDrawsAndTakesTapsAtItsOwnOrder) {
  ButtonAt("Under", {100, 100}, {300, 300});
  engine::GameObject* dialog = Widget("Dialog", {0, 0}, {1920, 1080});
  engine::Canvas* nested = dialog->AddComponent<engine::Canvas>();
  ButtonAt("Dialog Button", {150, 150}, {250, 250}, dialog);

  engine::GameObject* hud = world.CreateObject("HUD");
  hud->AddComponent<engine::Canvas>()->sortingOrder = 5;
  ButtonAt("Hud Button", {120, 120}, {280, 280}, hud);

  // Drawn with its parent, the dialog's button is under the HUD's.
  ui.Tap({200, 200});
  // Over the HUD at its own order; still under a canvas of a higher order.
  nested->overrideSorting = true;
  nested->sortingOrder = 10;
  ui.Tap({200, 200});
  nested->sortingOrder = 2;
  ui.Tap({200, 200});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Hud Button", "Dialog Button", "Hud Button"}));

  std::vector<std::string> order;
  for (const engine::DrawItem& item : ui.DrawList()) order.push_back(item.graphic->gameObject().Name());
  EXPECT_EQ(order, (std::vector<std::string>{"Under", "Dialog Button", "Hud Button"}))
      << "each graphic drawn once, the nested canvas's at its order";
  EXPECT_EQ(ui.ScreenRect(*world.Find("Canvas/Dialog/Dialog Button")), (engine::Rect{150, 150, 100, 100}))
      << "laid out in its parent all the same";
}

TEST_F(UiTest, ACanvasThatShrinksToFitKeepsItsReferenceOnTheScreen) {
  canvas->shrinkToFit = true;
  EXPECT_FLOAT_EQ(canvas->ScaleFactor({720, 1280}), 0.375f);  // by the width
  EXPECT_FLOAT_EQ(canvas->ScaleFactor({2400, 1080}), 1.0f);   // by the height
  canvas->shrinkToFit = false;
  EXPECT_GT(canvas->ScaleFactor({720, 1280}), 0.375f) << "the blend lets a portrait screen cut the sides";
}

}  // namespace

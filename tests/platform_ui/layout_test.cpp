/*
 * Checks where widgets land on the screen, how their fields load from content, and which graphics
 * are drawn in what order. The tests build a small tree of objects under a canvas and read the
 * result back through `ScreenRect`, `ScaleFactor` and `DrawList`. Screen rectangles have their
 * origin at the lower left, and every expected number follows from the parent's rectangle, the
 * anchors, the offsets and the canvas scale. The canvas list test uses a world of its own, because
 * it needs a canvas that exists before the UI system does.
 */
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "tests/platform_ui/ui_fixture.h"

using namespace engine;
using uitest::UiTest;

namespace {

TEST_F(UiTest, AnchorsAndOffsetsPlaceWidgetsInTheirParent) {
  GameObject* panel = world.CreateObject("Panel", canvasObject);
  // Both anchors sit at the canvas centre, (960, 540). The offsets then give a lower left corner
  // of (760, 440) and a size of 400 x 200.
  panel->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {-200, -100}, {200, 100});
  GameObject* bar = world.CreateObject("Bar", panel);
  // The anchors span the panel's top edge, at y = 440 + 200 = 640. Offsets move the sides in by
  // 10, so x runs from 770 to 1150 and the width is 380; y runs from 610 to 640.
  bar->AddComponent<RectTransform>()->Set({0, 1}, {1, 1}, {10, -30}, {-10, 0});
  GameObject* fill = world.CreateObject("Fill", bar);  // no rectangle of its own: fills the bar

  EXPECT_EQ(ui.ScreenRect(*canvasObject), (Rect{0, 0, 1920, 1080}));
  EXPECT_EQ(ui.ScreenRect(*panel), (Rect{760, 440, 400, 200}));
  EXPECT_EQ(ui.ScreenRect(*bar), (Rect{770, 610, 380, 30}));
  EXPECT_EQ(ui.ScreenRect(*fill), ui.ScreenRect(*bar));
  EXPECT_EQ(ui.ScreenRect(*world.CreateObject("Loose")), Rect{}) << "not under a canvas";
}

// The reference resolution scales to the screen: by width, by height, or a blend of both.
TEST_F(UiTest, TheCanvasScalesTheReferenceResolutionToTheScreen) {
  GameObject* button = world.CreateObject("Button", canvasObject);
  button->AddComponent<RectTransform>()->Set({1, 0}, {1, 0}, {-200, 0}, {0, 100});  // lower right
  // On the 960 x 1080 screen the width ratio is 960 / 1920 = 0.5 and the height ratio is 1. A
  // match of 0 takes the first and 1 takes the second. Halfway gives the square root of 0.5 x 1,
  // about 0.707, not the plain average of 0.75.
  struct Case {
    Vector2 screen;
    float match;
    float scale;
  } cases[] = {
      {{1280, 720}, 0.5f, 2.0f / 3.0f},  // same aspect: every match agrees
      {{960, 1080}, 0.0f, 0.5f},         // narrow screen by width
      {{960, 1080}, 1.0f, 1.0f},         // by height
      {{960, 1080}, 0.5f, 0.70710678f},  // the geometric blend
  };
  for (const Case& c : cases) {
    // No step is run between changing the screen or the match and reading the rectangle, so the
    // layout must reflect the new values at once.
    ui.SetScreenSize(c.screen);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(ui.ScaleFactor(*button), c.scale, 1e-5f);
    Rect r = ui.ScreenRect(*button);
    EXPECT_NEAR(r.x + r.width, c.screen.x, 1e-3f) << "anchored to the right edge";
    EXPECT_NEAR(r.width, 200 * c.scale, 1e-3f);
    EXPECT_NEAR(r.y, 0, 1e-3f);
  }
}

TEST_F(UiTest, FillAmountIsClampedToZeroOne) {
  auto* bar = world.CreateObject("Health", canvasObject)->AddComponent<Image>();
  EXPECT_EQ(bar->FillAmount(), 1.0f);
  // The last case is not a number. It compares false with everything, so a clamp made only of
  // comparisons could let it through; it has to read as 0.
  struct Case {
    float set, read;
  } cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {1.5f, 1.0f}, {0.0f, 0.0f}, {std::nanf(""), 0.0f}};
  for (const Case& c : cases) {
    bar->SetFillAmount(c.set);
    EXPECT_EQ(bar->FillAmount(), c.read) << c.set;
  }
  // A health of -50 out of 300 shows an empty bar; reading it back says "dead".
  bar->SetFillAmount(-50.0f / 300.0f);
  EXPECT_LE(bar->FillAmount(), 0.0f);
}

TEST_F(UiTest, WidgetsLoadFromContentWithTheirFields) {
  LogCapture log;
  ASSERT_TRUE(Content::LoadSceneText(world, R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas",
      "fields": {"referenceResolution": [1280, 720], "sortingOrder": 2}}],
    "children": [{"name": "Bar", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0.5, 1], "offsetMin": [0, -40], "offsetMax": [0, 0]}},
      {"type": "Image", "fields": {"picture": "UI/bar", "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 7, "color": "#ff000080"}}]},
      {"name": "Label", "components": [{"type": "Text", "fields": {"text": "0 / 10", "fontSize": 32}}]},
      {"name": "Group", "components": [{"type": "CanvasGroup", "fields": {"alpha": 0, "interactable": false, "blocksRaycasts": false}}]}]}]})",
                                     "hud.json"));
  // An empty log shows that the loader accepted each component type and field above without
  // complaint. On failure the first logged text is shown.
  EXPECT_TRUE(log.Entries().empty()) << (log.Entries().empty() ? "" : log.Texts()[0]);
  GameObject* bar = world.Find("Hud/Bar");
  ASSERT_TRUE(bar);
  auto* image = bar->GetComponent<Image>();
  EXPECT_EQ(image->FillAmount(), 1.0f) << "content past the end reads as full";
  EXPECT_EQ(image->type, ImageType::Filled);
  EXPECT_EQ(image->picture.path, "UI/bar");
  // The colour "#ff000080" ends in hexadecimal 80, which is 128, so the alpha is 128 / 255.
  EXPECT_EQ(image->color.a, 128 / 255.0f);
  EXPECT_EQ(world.Find("Hud/Label")->GetComponent<Text>()->fontSize, 32);
  auto* group = world.Find("Hud/Group")->GetComponent<CanvasGroup>();
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(UiTest, DrawListIsBottomFirstWithGroupOpacity) {
  auto* back = Widget("Back", {0, 0}, {100, 100})->AddComponent<Image>();
  GameObject* panel = Widget("Panel", {0, 0}, {100, 100});
  // Group opacities multiply down the tree: 0.5 here and 0.5 on Inner give the 0.25 expected at
  // the end. The panel has no graphic of its own and adds no item to the list.
  panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* inner = world.CreateObject("Inner", panel)->AddComponent<Text>();
  inner->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* other = world.CreateObject("Overlay");
  // The negative order puts this canvas below the fixture's canvas although it was made later.
  other->AddComponent<Canvas>()->sortingOrder = -1;
  auto* under = world.CreateObject("Under", other)->AddComponent<Image>();
  auto* hidden = Widget("Hidden", {0, 0}, {10, 10})->AddComponent<Image>();
  // An inactive object is left out, so the four graphics made here give three items.
  hidden->gameObject().SetActive(false);

  std::vector<DrawItem> items = ui.DrawList();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].graphic, under) << "the lower sorting order is drawn first";
  EXPECT_EQ(items[1].graphic, back);
  EXPECT_EQ(items[2].graphic, inner);
  EXPECT_EQ(items[2].alpha, 0.25f);
}

// Canvases the UI knows of without searching the world: made before the UI system or after it,
// switched off and on, and drawn by sorting order, equal orders in hierarchy order.
TEST(CanvasListTest, EveryEnabledCanvasDrawsInSortingThenHierarchyOrder) {
  World world;
  // Each canvas gets exactly one image, so the order of the drawn images is the order of the
  // canvases. The image is returned, and its canvas is reached through `Parent()`.
  auto canvasWithImage = [&](const std::string& name, GameObject* parent) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<Canvas>();
    return world.CreateObject(name + " image", o)->AddComponent<Image>();
  };
  GameObject* holder = world.CreateObject("Holder");
  Image* early = canvasWithImage("Early", nullptr);  // before the UI system exists
  UiSystem& ui = UiSystem::Of(world);
  ui.SetScreenSize({1920, 1080});
  // Holder was created before Early, so in hierarchy order Nested comes first even though its
  // canvas is the newer one. A list kept in order of creation would fail here.
  Image* nested = canvasWithImage("Nested", holder);  // later, but under an earlier root
  Image* raised = canvasWithImage("Raised", nullptr);
  raised->gameObject().Parent()->GetComponent<Canvas>()->sortingOrder = 1;
  auto drawn = [&] {
    std::vector<const Graphic*> out;
    for (const DrawItem& item : ui.DrawList()) out.push_back(item.graphic);
    return out;
  };
  EXPECT_EQ(drawn(), (std::vector<const Graphic*>{nested, early, raised}));
  Canvas* earlyCanvas = early->gameObject().Parent()->GetComponent<Canvas>();
  earlyCanvas->SetEnabled(false);
  EXPECT_EQ(drawn(), (std::vector<const Graphic*>{nested, raised}));
  // Switching off the holder must drop the canvas beneath it, even though that canvas component
  // itself stays enabled.
  holder->SetActive(false);
  earlyCanvas->SetEnabled(true);
  EXPECT_EQ(drawn(), (std::vector<const Graphic*>{early, raised}));
  // Nested is still off with its holder, so once the raised canvas is gone only Early is left to
  // draw.
  world.Destroy(raised->gameObject().Parent());
  world.Step(0.01f);
  EXPECT_EQ(drawn(), (std::vector<const Graphic*>{early}));
}

}  // namespace

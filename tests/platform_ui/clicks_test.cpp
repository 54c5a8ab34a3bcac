/*
 * Sends simulated pointer, key and script input into a UI built in memory and checks which buttons
 * answer. The fixture gives each button made by `ButtonAt` a listener that appends its name to the
 * shared `clicks` list, so that list shows both the number and the order of clicks. Taps sent
 * straight to `ui` are checked at once, while scripted clicks, shortcuts and touch controls are
 * checked after a `world.Step`. Content bindings are followed separately, through a small
 * component that records the operations called on it by name.
 */
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/scene/script_player.h"
#include "platform/ui/button_shortcut.h"
#include "platform/ui/touch_controls.h"
#include "tests/platform_ui/ui_fixture.h"

using namespace engine;
using uitest::UiTest;

namespace {

// The target of content bindings: called by name through the type registry.
class Menu : public Behaviour {
  ENGINE_TYPE(Menu, Behaviour)
 public:
  // Operations in the order they arrived, with the argument in the text, so one comparison checks
  // order, count and value.
  std::vector<std::string> calls;
  void Pause() { calls.push_back("Pause"); }
  void Level(int n) { calls.push_back("Level " + std::to_string(n)); }
  static void Describe(TypeBuilder<Menu>& t) {
    // Bindings use the name given here, which need not match the method: "PauseGame" runs `Pause`,
    // which records "Pause".
    t.Operation("PauseGame", &Menu::Pause);
    t.Operation("Level", &Menu::Level);
  }
};
ENGINE_REGISTER(Menu);

TEST_F(UiTest, ClickCallsContentBindingsThenHandlersAndRespectsInteractable) {
  Button* play = ButtonAt("Play", {100, 100}, {300, 200});
  Menu* menu = world.CreateObject("Controller")->AddComponent<Menu>();
  play->onClick.Add(&menu->gameObject(), "PauseGame");
  play->onClick.Add(&menu->gameObject(), "Level", 3);
  // The handle is kept so that this one listener can be removed later. The fixture's listener was
  // added first, so a click records "Play" before "second".
  auto second = play->AddListener([this] { clicks.push_back("second"); });

  ui.Tap({200, 150});
  EXPECT_EQ(menu->calls, (std::vector<std::string>{"Pause", "Level 3"}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "second"}));

  play->SetInteractable(false);
  ui.Tap({200, 150});
  // A direct `Click()` obeys the same rule as a tap: the count must stay at 2 after both.
  play->Click();
  EXPECT_EQ(clicks.size(), 2u) << "a non-interactable button does nothing";

  play->SetInteractable(true);
  play->RemoveListener(second);
  ui.Tap({200, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "second", "Play"}));
  play->RemoveAllListeners();
  ui.Tap({200, 150});
  EXPECT_EQ(clicks.size(), 3u);
  // Three clicks got through: the first, the one after re-enabling and the one after the listeners
  // were cleared. Each ran two bindings, so 3 x 2 = 6.
  EXPECT_EQ(menu->calls.size(), 6u) << "content bindings stay after RemoveAllListeners";
}

TEST_F(UiTest, ClickNeedsDownAndUpOnTheSameButton) {
  ButtonAt("Left", {0, 0}, {100, 100});
  ButtonAt("Right", {200, 0}, {300, 100});
  // Pressed on Left and released on Right, so neither button may report a click.
  ui.PointerDown({50, 50});
  ui.PointerUp({250, 50});
  // This pointer moves between press and release but stays inside Right, which still counts as a
  // click.
  ui.PointerDown({250, 50});
  ui.PointerMove({260, 60});
  ui.PointerUp({260, 60});
  ui.Tap({150, 50});  // between the buttons
  EXPECT_EQ(clicks, (std::vector<std::string>{"Right"}));
}

// Pointer input goes to the topmost widget that accepts it.
TEST_F(UiTest, TheTopmostAcceptingWidgetTakesThePointer) {
  ButtonAt("Under", {0, 0}, {200, 200});
  GameObject* cover = Widget("Cover", {0, 0}, {100, 100});
  auto* coverImage = cover->AddComponent<Image>();
  // The cover was made later and lies on top, but it spans only 0..100 of the button's 0..200. So
  // (50, 50) is over both, and (150, 150) is over the button alone.
  ui.Tap({50, 50});
  EXPECT_TRUE(clicks.empty()) << "an image over the button catches the touch";
  EXPECT_EQ(ui.Raycast({50, 50}), cover);
  // An image that is not a raycast target is passed over, so both taps below reach the button and
  // "Under" is recorded twice.
  coverImage->raycastTarget = false;
  ui.Tap({50, 50});
  ui.Tap({150, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Under", "Under"}));
  cover->SetActive(false);
  EXPECT_EQ(ui.Raycast({50, 50})->Name(), "Under");
  EXPECT_EQ(ui.Raycast({500, 500}), nullptr) << "the canvas itself shows nothing";
}

// Canvas groups apply to their subtree: not interactable stops clicks, not blocking lets the
// touch through to what is below.
TEST_F(UiTest, CanvasGroupsGateClicksAndTouchesOfTheirSubtree) {
  ButtonAt("Below", {0, 0}, {200, 200});
  GameObject* dialog = Widget("Dialog", {0, 0}, {200, 200});
  auto* group = dialog->AddComponent<CanvasGroup>();
  Button* buy = ButtonAt("Buy", {0, 0}, {100, 100}, dialog);
  // The label has no rectangle of its own, so it fills the button and lies above it. A tap meets
  // the text first and has to find its way up to the button.
  Text* price = world.CreateObject("Price", &buy->gameObject())->AddComponent<Text>();

  ui.Tap({50, 50});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Buy"})) << "a touch on the text goes to its button";
  (void)price;

  group->interactable = false;
  // `IsInteractable()` takes the groups above into account, while `Interactable()` is the button's
  // own flag, which a group leaves unchanged.
  EXPECT_FALSE(buy->IsInteractable());
  EXPECT_TRUE(buy->Interactable());
  ui.Tap({50, 50});
  EXPECT_EQ(clicks.size(), 1u) << "the dialog still catches the touch but its button is off";

  group->Show(false);  // opacity 0, not interactable, not blocking: as if it were not there
  ui.Tap({50, 50});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Buy", "Below"}));

  group->Show(true);
  GameObject* inner = world.CreateObject("Inner", &buy->gameObject());
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->interactable = true;
  group->interactable = false;
  // The inner group now answers for itself, so Inner allows interaction although the dialog's
  // group refuses it. Buy sits above Inner and gains nothing from this: it still follows the
  // dialog's group.
  innerGroup->ignoreParentGroups = true;
  EXPECT_FALSE(buy->IsInteractable());
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(*inner)) << "a group that ignores its parents";
}

TEST_F(UiTest, ScriptedClickTapsTheWidgetAtAPath) {
  ButtonAt("Pause", {100, 100}, {200, 200});
  ScriptPlayer& script = world.AddSystem<ScriptPlayer>();
  // Frame 1 is played by the first step and frame 2 by the second. The last entry names an object
  // that exists but has no button: it adds no click and no error, so the missing path is the only
  // one reported.
  ASSERT_TRUE(script.LoadText(R"([{"frame": 1, "do": "click", "path": "Canvas/Pause"},
                                  {"frame": 2, "do": "click", "path": "Canvas/Missing"},
                                  {"frame": 2, "do": "click", "path": "Canvas"}])"));
  LogCapture log;
  world.Step(0.02f);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Pause"}));
  world.Step(0.02f);
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Script: no active object at 'Canvas/Missing'"}));
}

TEST_F(UiTest, TouchControlsFeedTheInputNames) {
  GameObject* stick = Widget("Stick", {0, 0}, {400, 400});
  stick->AddComponent<Image>();
  stick->AddComponent<TouchJoystick>()->range = 100;
  // On the half-size screen this button covers pixels 500..600 by 0..100, so the second finger at
  // (550, 50) lands in its middle.
  GameObject* jump = Widget("Jump", {1000, 0}, {1200, 200});
  jump->AddComponent<Image>();
  jump->AddComponent<TouchButton>()->button = "Jump";
  ui.SetScreenSize({960, 540});  // half size: 100 canvas units are 50 pixels

  ui.PointerDown({100, 100}, 1);
  // 25 pixels to the right are 50 canvas units, half of the stick's range of 100, hence 0.5 on the
  // X axis. The ids 1 and 2 keep the two fingers apart.
  ui.PointerMove({125, 100}, 1);
  ui.PointerDown({550, 50}, 2);
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Joystick Move X"), 0.5f);
  EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
  // 300 pixels up are 600 canvas units, six times the range, so Y stops at 1. X is back at the
  // starting point and reads 0.
  ui.PointerMove({100, 400}, 1);
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Joystick Move Y"), 1.0f) << "clamped to the stick's range";
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Joystick Move X"), 0.0f);
  EXPECT_TRUE(TouchControls::GetButton("Jump"));
  // Lifting the finger must bring the stick back to 0, and the button's release is visible after
  // the step that follows it.
  ui.PointerUp({100, 400}, 1);
  ui.PointerUp({550, 50}, 2);
  world.Step(0.02f);
  EXPECT_EQ(TouchControls::GetAxis("Joystick Move Y"), 0.0f);
  EXPECT_TRUE(TouchControls::GetButtonUp("Jump"));
}

}  // namespace

namespace uitest {
namespace {

TEST_F(UiTest, AShortcutClicksItsButtonWhenItsInputGoesDown) {
  engine::Button* punch = ButtonAt("Punch", {0, 0}, {100, 100});
  punch->gameObject().AddComponent<engine::ButtonShortcut>()->input = "Punch";
  engine::InputSystem& input = engine::InputSystem::Of(world);
  input.PressKey(engine::KeyCode::F);
  for (int i = 0; i < 3; ++i) world.Step(0.02f);  // held: one click

  EXPECT_EQ(clicks, std::vector<std::string>{"Punch"});
  // The key is let go and a step is run, so that the next press starts with the input up.
  input.ReleaseKey(engine::KeyCode::F);
  world.Step(0.02f);
  // A button that is not interactable ignores its shortcut as it ignores taps.
  punch->SetInteractable(false);
  input.TapKey(engine::KeyCode::JoystickButton2);
  world.Step(0.02f);
  EXPECT_EQ(clicks, std::vector<std::string>{"Punch"});
}

}  // namespace
}  // namespace uitest

/*
 * Feeds keys, device axes, on-screen controls and scripted actions into the InputSystem of a World
 * and checks what comes out under names. A test writes its input, steps the world a frame, then
 * reads back through the static VirtualInput, TouchControls and Input. Reads come after such a
 * step, and the Down and Up answers depend on how many steps have passed since the change.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/scene/script_player.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

class NamedInputTest : public ::testing::Test {
 protected:
  void Frame() { world.Step(0.02f); }
  World world;
  // Bound from world, so world must stay declared above it: members are initialised in order of
  // declaration.
  InputSystem& input = InputSystem::Of(world);
};

// Keyboard, gamepad and the on-screen stick all feed the same names; the strongest source wins.
TEST_F(NamedInputTest, KeyboardGamepadAndTouchFeedTheSameAxisNames) {
  // horizontal and vertical are read through VirtualInput, moveX and moveY through TouchControls.
  // They differ in one row, the on-screen stick, which reaches Joystick Move Y but leaves Vertical
  // at 0.
  struct Case {
    const char* what;
    std::function<void(InputSystem&)> feed;
    float horizontal, vertical, moveX, moveY;
  } cases[] = {
      {"nothing", [](InputSystem&) {}, 0, 0, 0, 0},
      {"D", [](InputSystem& i) { i.PressKey(KeyCode::D); }, 1, 0, 1, 0},
      {"A and W", [](InputSystem& i) { i.PressKey(KeyCode::A); i.PressKey(KeyCode::W); }, -1, 1, -1, 1},
      {"A and D cancel", [](InputSystem& i) { i.PressKey(KeyCode::A); i.PressKey(KeyCode::D); }, 0, 0, 0, 0},
      {"arrows", [](InputSystem& i) { i.PressKey(KeyCode::DownArrow); }, 0, -1, 0, -1},
      {"left stick", [](InputSystem& i) { i.SetDeviceAxis("Gamepad Left X", 0.4f); i.SetDeviceAxis("Gamepad Left Y", -0.3f); },
       0.4f, -0.3f, 0.4f, -0.3f},
      {"stick under a key", [](InputSystem& i) { i.SetDeviceAxis("Gamepad Left X", 0.4f); i.PressKey(KeyCode::A); },
       -1, 0, -1, 0},
      {"on-screen stick", [](InputSystem& i) { i.SetVirtualAxis("Joystick Move Y", 0.6f); }, 0, 0, 0, 0.6f},
  };
  for (const Case& c : cases) {
    // Rows share one input system, so the previous row is wiped first. With D still held from the
    // second row, A in the third would cancel to 0 instead of giving -1.
    input.Clear();
    Frame();
    c.feed(input);
    Frame();
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), c.horizontal) << c.what;
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), c.vertical) << c.what;
    EXPECT_EQ(TouchControls::GetAxis("Joystick Move X"), c.moveX) << c.what;
    EXPECT_EQ(TouchControls::GetAxis("Joystick Move Y"), c.moveY) << c.what;
  }
}

// The engine's own axes read the devices only: the touch pad does not turn the camera bindings.
TEST_F(NamedInputTest, TouchPadFeedsTouchControlsButNotTheEngineMouseAxes) {
  input.SetVirtualAxis("Mouse X", 0.5f);
  input.AddAxisDelta("Mouse Y", 0.25f);
  Frame();
  EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.5f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(TouchControls::GetAxis("Mouse Y"), 0.25f) << "on the desktop the mouse feeds the touch pad's names";
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.25f);
}

TEST_F(NamedInputTest, ButtonsPressedThisFrameAndHeldFromKeysPadAndScreen) {
  input.PressKey(KeyCode::Space);
  Frame();
  EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
  EXPECT_TRUE(TouchControls::GetButton("Jump"));
  // Space is still held and nothing new is fed: the Down answer lasts one frame while the held
  // state goes on.
  Frame();
  EXPECT_FALSE(TouchControls::GetButtonDown("Jump"));
  EXPECT_TRUE(TouchControls::GetButton("Jump"));
  input.ReleaseKey(KeyCode::Space);
  input.PressKey(KeyCode::JoystickButton5);
  Frame();
  EXPECT_TRUE(TouchControls::GetButtonUp("Jump"));
  EXPECT_TRUE(TouchControls::GetButtonDown("Fire")) << "pad button 5 fires";

  input.PressVirtualButton("Sprint");
  Frame();
  EXPECT_TRUE(TouchControls::GetButtonDown("Sprint"));
  EXPECT_FALSE(Input::GetButton("Sprint")) << "on-screen buttons are not engine input";
  // A tap needs no release call: it is down for one frame and reports Up in the next. Sprint,
  // pressed and not released, is still held three steps after its press.
  input.TapVirtualButton("Zoom");
  Frame();
  EXPECT_TRUE(TouchControls::GetButtonDown("Zoom"));
  Frame();
  EXPECT_FALSE(TouchControls::GetButton("Zoom"));
  EXPECT_TRUE(TouchControls::GetButtonUp("Zoom"));
  EXPECT_TRUE(TouchControls::GetButton("Sprint"));
}

TEST_F(NamedInputTest, TheMappingIsATableGameCodeNeverSees) {
  InputMap map;
  map.axes.push_back({"Horizontal", KeyCode::L, KeyCode::J, "", 0.5f});
  map.buttons.push_back({"Jump", KeyCode::K});
  input.SetMap(map);
  input.PressKey(KeyCode::J);
  input.PressKey(KeyCode::K);
  // D is not in the new table, so J alone decides: -1 times 0.5 gives -0.5. A D that still counted
  // would change that sum.
  input.PressKey(KeyCode::D);
  Frame();
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -0.5f);
  EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
}

TEST_F(NamedInputTest, ScriptedScenariosPressHoldReleaseAndMoveAxes) {
  ScriptPlayer& script = world.AddSystem<ScriptPlayer>();
  ASSERT_TRUE(script.LoadText(R"([
    {"frame": 1, "do": "press", "button": "Jump"},
    {"frame": 1, "do": "hold", "key": "C"},
    {"frame": 1, "do": "axis", "axis": "Joystick Move Y", "value": 1},
    {"frame": 2, "do": "axis", "device": "Mouse X", "value": 4},
    {"frame": 3, "do": "release", "key": "C"},
    {"frame": 3, "do": "press", "key": "Hyper"},
    {"frame": 3, "do": "hold"}
  ])"));
  // Capturing starts after the load, so the two errors have to come from running the frame 3
  // actions. Bad entries neither fail LoadText nor stop the release of C in the same frame.
  LogCapture log;
  Frame();
  EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
  EXPECT_EQ(TouchControls::GetAxis("Joystick Move Y"), 1.0f);
  Frame();
  EXPECT_FALSE(TouchControls::GetButton("Jump")) << "a press is one frame long";
  EXPECT_TRUE(Input::GetKey(KeyCode::C));
  EXPECT_EQ(Input::GetAxis("Mouse X"), 4.0f);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::C));
  // A scripted device axis lasts a single frame and falls back to 0, whereas the named axis set in
  // frame 1 keeps its value.
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(TouchControls::GetAxis("Joystick Move Y"), 1.0f);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Script: unknown key \"Hyper\"",
                                      "Script: a hold action needs \"button\" or \"key\""}));
}

}  // namespace

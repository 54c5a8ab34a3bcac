/*
 * Checks what game code reads from keys and axes, frame by frame. The tests feed an InputSystem,
 * step the world, and compare what a KeyWatcher noted in its Update or what the static Input calls
 * return afterwards. Key edges must last one frame, held keys and device axes must stay, and mouse
 * movement must be used up by a single frame. Two short tests cover reads with no world and the
 * names of key codes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

// What game code sees of one key in its updates, frame by frame.
class KeyWatcher : public Behaviour {
  ENGINE_TYPE(KeyWatcher, Behaviour)
 public:
  KeyCode key = KeyCode::C;
  std::string seen;
  // Runs before the key is read, so a test can send input in the middle of a frame.
  std::function<void()> duringUpdate;

 protected:
  void Update() override {
    if (duringUpdate) duringUpdate();
    // Written afresh in each update, so it shows the latest frame alone; a key pressed in this
    // frame reads "down held", as it counts as held from the start.
    seen = std::string(Input::GetKeyDown(key) ? "down " : "") + (Input::GetKey(key) ? "held" : "") +
           (Input::GetKeyUp(key) ? "up" : "");
  }
};
ENGINE_REGISTER(KeyWatcher);

class KeysTest : public ::testing::Test {
 protected:
  World world;
  // The world is declared first because this reference and the watcher are both taken from it.
  InputSystem& input = InputSystem::Of(world);
  KeyWatcher* watcher = world.CreateObject("Watcher")->AddComponent<KeyWatcher>();
};

TEST_F(KeysTest, DownHeldAndUpAcrossFrames) {
  struct Frame {
    std::function<void()> before;
    std::string seen;
  };
  // A tap presses and releases before the same step, yet must read as pressed for one frame and as
  // released in the next. Pressing a key that is already held gives no second "down".
  std::vector<Frame> frames = {
      {[] {}, ""},
      {[&] { input.PressKey(KeyCode::C); }, "down held"},
      {[] {}, "held"},
      {[] {}, "held"},
      {[&] { input.ReleaseKey(KeyCode::C); }, "up"},
      {[] {}, ""},
      {[&] { input.TapKey(KeyCode::C); }, "down held"},
      {[] {}, "up"},
      {[&] { input.PressKey(KeyCode::C); input.PressKey(KeyCode::C); }, "down held"},
      {[&] { input.PressKey(KeyCode::C); }, "held"},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    frames[i].before();
    world.Step(0.02f);
    EXPECT_EQ(watcher->seen, frames[i].seen) << "frame " << i;
  }
}

TEST_F(KeysTest, InputThatArrivesDuringAFrameCountsInThatFrame) {
  watcher->duringUpdate = [&] {
    // Frame 2 is the second step below; the first one shows the key at rest.
    if (world.clock().FrameCount() == 2) input.PressKey(KeyCode::C);
  };
  world.Step(0.02f);
  EXPECT_EQ(watcher->seen, "");
  world.Step(0.02f);
  EXPECT_EQ(watcher->seen, "down held");
  world.Step(0.02f);
  EXPECT_EQ(watcher->seen, "held");
}

TEST_F(KeysTest, MouseMovementLastsOneFrameAndHeldAxesStay) {
  input.AddAxisDelta("Mouse X", 2);
  input.AddAxisDelta("Mouse X", 1);
  input.AddAxisDelta("Mouse ScrollWheel", 0.1f);
  input.SetDeviceAxis("Gamepad Right Y", -0.5f);
  world.Step(0.02f);
  // Movements that arrive before one step add up: 2 + 1 = 3.
  EXPECT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), -0.5f) << "the right stick feeds the look axis";
  world.Step(0.02f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  // A stick reports a position, not a movement, so its value holds until the device sets another.
  EXPECT_EQ(Input::GetAxis("Mouse Y"), -0.5f);
}

TEST(InputWithoutAWorld, ReadsAsRest) {
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(TouchControls::GetAxis("Joystick Move X"), 0.0f);
  EXPECT_FALSE(VirtualInput::GetButtonDown("Jump"));
}

TEST(KeyCodes, NamesRoundTrip) {
  EXPECT_EQ(ParseKeyCode("C"), KeyCode::C);
  EXPECT_EQ(ParseKeyCode("JoystickButton0"), KeyCode::JoystickButton0);
  EXPECT_EQ(EnumName(KeyCode::LeftShift), "LeftShift");
  // A name that is not known yields an empty result instead of some default key.
  EXPECT_FALSE(ParseKeyCode("Hyper"));
}

}  // namespace

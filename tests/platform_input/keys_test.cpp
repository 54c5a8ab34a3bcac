/*
 * Checks what game code reads through Input and TouchControls after keys, on-screen buttons and
 * axes have been fed to a world's InputSystem. Most tests share a fixture with a world, its input
 * system and a watcher behaviour; they feed input, step the world once per frame and compare what
 * was seen. State is taken over by a step, so a read made before it would still show the frame
 * before. The last two tests need no world.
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
  // Replaced in each update, so it describes the latest frame only; an idle key gives an empty
  // text.
  std::string seen;
  // May stay empty, and is tested before the call because calling an empty std::function throws.
  // It runs ahead of the key reads, so input it sends can show up in the same update.
  std::function<void()> duringUpdate;

 protected:
  void Update() override {
    if (duringUpdate) duringUpdate();
    seen = std::string(Input::GetKeyDown(key) ? "down " : "") + (Input::GetKey(key) ? "held" : "") +
           (Input::GetKeyUp(key) ? "up" : "");
  }
};
ENGINE_REGISTER(KeyWatcher);

class KeysTest : public ::testing::Test {
 protected:
  // The order of these members matters: the input system and the watcher are both obtained from
  // the world, so it has to be constructed first.
  World world;
  InputSystem& input = InputSystem::Of(world);
  KeyWatcher* watcher = world.CreateObject("Watcher")->AddComponent<KeyWatcher>();
};

TEST_F(KeysTest, DownHeldAndUpAcrossFrames) {
  struct Frame {
    std::function<void()> before;
    std::string seen;
  };
  // Each row builds on the key state left by the one before. A tap reads "down held" and then "up"
  // one frame later, and pressing a key that is already held gives no second "down".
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
    // The count is 1 during the first step, so the press happens inside the second one, while the
    // frame is already running.
    if (world.clock().FrameCount() == 2) input.PressKey(KeyCode::C);
  };
  world.Step(0.02f);
  EXPECT_EQ(watcher->seen, "");
  world.Step(0.02f);
  EXPECT_EQ(watcher->seen, "down held");
  world.Step(0.02f);
  EXPECT_EQ(watcher->seen, "held");
}

TEST_F(KeysTest, ATapShorterThanAFrameStillCounts) {
  // Down and up between two frames (a 12 ms tap in a 20 ms frame): down and held for that
  // frame, up in the next; the same for an on-screen button.
  input.PressKey(KeyCode::Escape);
  input.ReleaseKey(KeyCode::Escape);
  input.PressVirtualButton("Jump");
  input.ReleaseVirtualButton("Jump");
  world.Step(0.02f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
  world.Step(0.02f);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(TouchControls::GetButton("Jump"));
  // Down, up and down again in one frame: it stays held.
  input.PressKey(KeyCode::Space);
  input.ReleaseKey(KeyCode::Space);
  input.PressKey(KeyCode::Space);
  world.Step(0.02f);
  // The second step shows that the release between the two presses is not carried over into a
  // later frame.
  world.Step(0.02f);
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

TEST_F(KeysTest, MouseMovementLastsOneFrameAndHeldAxesStay) {
  // Deltas add up within a frame, 2 + 1 = 3, and are gone in the next; a device axis is a level
  // that stays until it is set again.
  input.AddAxisDelta("Mouse X", 2);
  input.AddAxisDelta("Mouse X", 1);
  input.AddAxisDelta("Mouse ScrollWheel", 0.1f);
  input.SetDeviceAxis("Gamepad Right Y", -0.5f);
  world.Step(0.02f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);
  // The held stick reads as look movement over the frame's time: 60 units a second at full tilt.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f * 60 * 0.02f) << "the right stick feeds the look axis";
  world.Step(0.01f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f * 60 * 0.01f) << "half the frame, half the look";
}

// No world is created here, so the static reads have no input system to ask and must still answer
// with rest values.
TEST(InputWithoutAWorld, ReadsAsRest) {
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(TouchControls::GetAxis("Joystick Move X"), 0.0f);
  EXPECT_FALSE(VirtualInput::GetButtonDown("Jump"));
}

TEST(KeyCodes, NamesRoundTrip) {
  EXPECT_EQ(ParseKeyCode("C"), KeyCode::C);
  EXPECT_EQ(ParseKeyCode("JoystickButton0"), KeyCode::JoystickButton0);
  EXPECT_EQ(EnumName(KeyCode::LeftShift), "LeftShift");
  // An unknown name gives a result that tests as false, not some default key.
  EXPECT_FALSE(ParseKeyCode("Hyper"));
}

}  // namespace

// One binding's value per physics step: the mouse axis scaled by 100 x delta time, else the key's
// step size per second.
#include <optional>
#include <string>

#include "camera/camera_control.h"
#include "platform/scene/register.h"
#include "tests/camera/camera_fixture.h"

namespace camera_test {

// Reads one binding's value in each physics step.
class ValueProbe : public engine::Behaviour {
  ENGINE_TYPE(ValueProbe, engine::Behaviour)
 public:
  game::CameraControl control;
  // Empty until a physics step has run, which tells a step that never came from one that gave 0.
  std::optional<float> value;

 protected:
  // Reads the binding inside the physics step, so a held key is scaled by the fixture's 0.02 s
  // step.
  void FixedUpdate() override { value = control.Value(); }
};
ENGINE_REGISTER(ValueProbe);

namespace {

using Target = game::CameraControl::TargetEnum;
using Mouse = game::CameraControl::MouseCodeEnum;
using engine::KeyCode;

class CameraControlTest : public CameraWorld {};

TEST_F(CameraControlTest, ValueOfOneStep) {
  struct Row {
    std::string name;
    game::CameraControl control;
    // Axis movement fed in for the row's frame; a zero is not sent at all.
    float scroll, mouseX, mouseY;
    bool keyHeld;
    float expected;
  };
  // Worked values: a held key with step size 2 gives 2 x 0.02 = 0.04, while scrolling 0.1 with
  // step size 2 gives about -0.333.
  const Row rows[] = {
      {"no mouse axis, no key", game::CameraControl(), 0.5f, 0.5f, 0, false, 0},
      // A unit of mouse movement: 100/60 step sizes, however long the frame.
      {"scrolling forward lowers the quantity", {Target::Distance, Mouse::ScrollWheel, 2}, 0.1f, 0, 0, false,
       -0.1f * 2 * 100 / 60},
      {"mouse x", {Target::PanX, Mouse::X, -1}, 0, 0.5f, 0, false, -0.5f * 100 / 60},
      {"mouse y", {Target::PanY, Mouse::Y, 1}, 0, 0, 0.25f, false, 0.25f * 100 / 60},
      {"a held key: its step size per second", {Target::PanX, KeyCode::RightArrow, 1}, 0, 0, 0, true, 0.02f},
      {"a negative step reverses the key", {Target::PanX, KeyCode::RightArrow, -1}, 0, 0, 0, true, -0.02f},
      {"the mouse wins over the key", {Target::Height, KeyCode::RightArrow, Mouse::ScrollWheel, 2}, 0.1f, 0, 0, true,
       -0.1f * 2 * 100 / 60},
      {"the key counts when the mouse is still", {Target::Height, KeyCode::RightArrow, Mouse::ScrollWheel, 2}, 0, 0, 0,
       true, 0.04f},
      {"a key not held gives nothing", {Target::Height, KeyCode::RightArrow, 2}, 0, 0, 0, false, 0},
  };
  auto* probe = world.CreateObject("Probe")->AddComponent<ValueProbe>();
  for (const Row& row : rows) {
    probe->control = row.control;
    // The clearing frame of the previous row filled this in again, so it is emptied before the
    // measured frame.
    probe->value.reset();
    if (row.scroll) input.AddAxisDelta("Mouse ScrollWheel", row.scroll);
    if (row.mouseX) input.AddAxisDelta("Mouse X", row.mouseX);
    if (row.mouseY) input.AddAxisDelta("Mouse Y", row.mouseY);
    if (row.keyHeld) input.PressKey(KeyCode::RightArrow);
    Frames(1);
    // Stops the test here, since the next line dereferences the value.
    ASSERT_TRUE(probe->value) << row.name;
    EXPECT_NEAR(*probe->value, row.expected, 1e-5f) << row.name;
    // Checked before the input is cleared. A held bound key counts as pressed even in the row
    // where the mouse supplies the value.
    EXPECT_EQ(probe->control.IsPressed(), row.keyHeld && row.control.KeyCode() != KeyCode::None) << row.name;
    // All rows share one world and probe: a key still held from the row before would give the last
    // row 0.04 instead of 0.
    input.Clear();
    Frames(1);
  }
}

}  // namespace
}  // namespace camera_test

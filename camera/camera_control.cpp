#include "camera/camera_control.h"

#include "platform/input/input.h"
#include "platform/scene/register.h"
#include "platform/time/clock.h"

namespace game {

namespace {
// Engine input axes, as the desktop mapping names them.
constexpr const char* kScrollWheelAxis = "Mouse ScrollWheel";
constexpr const char* kMouseXAxis = "Mouse X";
constexpr const char* kMouseYAxis = "Mouse Y";
// A unit of mouse movement (a notch of the wheel) moves the quantity this many step sizes.
constexpr float kMouseScale = 100.0f / 60.0f;
}  // namespace

bool CameraControl::IsPressed() const { return keyCode != engine::KeyCode::None && engine::Input::GetKey(keyCode); }

float CameraControl::Value() const {
  const float dt = engine::Time::DeltaTime();
  // 1. The mouse axis (scrolling forward lowers the quantity for a positive step size).
  float a = 0;
  switch (mouseCode) {
    case MouseCodeEnum::ScrollWheel: a = -(engine::Input::GetAxis(kScrollWheelAxis) * stepSize); break;
    case MouseCodeEnum::X: a = engine::Input::GetAxis(kMouseXAxis) * stepSize; break;
    case MouseCodeEnum::Y: a = engine::Input::GetAxis(kMouseYAxis) * stepSize; break;
    case MouseCodeEnum::None: break;
  }
  // 2. A mouse movement takes precedence over the key; it counts whole, however long the frame.
  const float value = a * kMouseScale;
  if (value != 0) return value;
  // 3. The held key: the step size per second.
  if (IsPressed()) return stepSize * dt;
  return value;
}

void CameraControl::Describe(engine::TypeBuilder<CameraControl>& t) {
  t.Field("target", &CameraControl::target);
  t.Field("stepSize", &CameraControl::stepSize);
  t.Field("mouseCode", &CameraControl::mouseCode);
  t.Field("keyCode", &CameraControl::keyCode);
}

ENGINE_REGISTER_RECORD(CameraControl);

}  // namespace game

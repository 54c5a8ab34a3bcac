#include "app/demo_viewer.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace app {

using namespace engine;

ENGINE_REGISTER(DemoViewer);

void DemoViewer::Start() {
  // 1. Yaw, pitch and distance of where the scene placed the camera.
  Vector3 offset = transform().Position() - Focus;
  distance_ = math::Magnitude(offset);
  yaw_ = std::atan2(offset.x, offset.z) * math::kRad2Deg;
  pitch_ = std::asin(math::Clamp(offset.y / std::max(distance_, 1e-3f), -1.0f, 1.0f)) * math::kRad2Deg;
}

void DemoViewer::Update() {
  // 2. Turn with the move axes, look with mouse drags and the right stick, zoom with the wheel.
  float dt = Time::UnscaledDeltaTime();
  yaw_ -= Input::GetAxis("Horizontal") * TurnSpeed * dt;
  pitch_ -= Input::GetAxis("Vertical") * TurnSpeed * 0.5f * dt;
  bool dragging = Input::GetKey(KeyCode::Mouse0) || Input::GetKey(KeyCode::Mouse1);
  if (dragging) {
    yaw_ += Input::GetAxis("Mouse X") * 3;
    pitch_ -= Input::GetAxis("Mouse Y") * 3;
  }
  distance_ = math::Clamp(distance_ - Input::GetAxis("Mouse ScrollWheel") * 1.5f, MinDistance, MaxDistance);
  pitch_ = math::Clamp(pitch_, 8.0f, 75.0f);
  // 3. Placed on its sphere around the focus, looking at it.
  float y = yaw_ * math::kDeg2Rad, p = pitch_ * math::kDeg2Rad;
  Vector3 offset(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p));
  transform().SetPosition(Focus + offset * distance_);
  transform().LookAt(Focus);
}

}  // namespace app

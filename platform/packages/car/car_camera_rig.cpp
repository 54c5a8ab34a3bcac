#include "platform/packages/car/car_camera_rig.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

ENGINE_REGISTER(CarCameraRig);

namespace {
constexpr float kDegrees = 57.29577951f;
}

void CarCameraRig::OnEnable() {
  snap_ = true;
  orbit_ = 0;
}

// 1. The drag turns the orbit; ReturnDelay after the last one it swings back. 2. The yaw the rig
// turns towards: the car's heading plus the orbit (at once when just activated). 3. On the car,
// turned to that yaw.
void CarCameraRig::LateUpdate() {
  GameObject* car = Car.Get();
  if (!car) return;
  const float dt = world().clock().DeltaTime();
  const double now = world().clock().Time();

  const float drag = DragAxis.empty() ? 0.0f : TouchControls::GetAxis(DragAxis);
  if (drag != 0) {
    orbit_ = std::remainder(orbit_ + drag * DragDegrees, 360.0f);
    lastDrag_ = now;
  } else if (now - lastDrag_ >= ReturnDelay) {
    orbit_ = math::MoveTowards(orbit_, 0, ReturnSpeed * dt);
  }

  const Vector3 forward = car->transform().Forward();
  const bool level = std::abs(forward.x) + std::abs(forward.z) > 1e-4f;  // not nose up or down
  const float heading = level ? std::atan2(forward.x, forward.z) * kDegrees : yaw_;
  const float wanted = heading + orbit_;
  yaw_ = snap_ ? wanted : yaw_ + math::DeltaAngle(yaw_, wanted) * math::Clamp01(TurnSpeed * dt);
  snap_ = false;

  transform().SetPositionAndRotation(car->transform().Position(), math::Euler(0, yaw_, 0));
}

}  // namespace engine

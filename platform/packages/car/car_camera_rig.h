#pragma once
// The car's camera rig, on the rig object; the camera is a child of it, placed behind and above
// the rig's origin (its local placement frames the car). Every frame after the updates the rig
// stands on the car and turns towards the car's heading at TurnSpeed, so that the camera swings
// round behind it. Dragging the car's touch-drag layer (the axis DragAxis) turns the rig round
// the car; ReturnDelay seconds after the last drag it swings back behind the car at ReturnSpeed.
// When it is activated it starts right behind the car, with no orbit left from before.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/register.h"

namespace engine {

class CarCameraRig final : public Behaviour {
  ENGINE_TYPE(CarCameraRig, Behaviour)
 public:
  Ref<GameObject> Car;
  float TurnSpeed = 4;        // share of the remaining turn per second
  std::string DragAxis = "Car Camera X";
  float DragDegrees = 1;      // degrees of orbit per unit of the drag axis
  float ReturnDelay = 1.5f;   // seconds
  float ReturnSpeed = 90;     // degrees per second

  float Orbit() const { return orbit_; }  // degrees round the car, from behind it
  float Yaw() const { return yaw_; }      // degrees clockwise from +z, as the rig faces

  static void Describe(TypeBuilder<CarCameraRig>& t) {
    t.Field("Car", &CarCameraRig::Car);
    t.Field("TurnSpeed", &CarCameraRig::TurnSpeed);
    t.Field("DragAxis", &CarCameraRig::DragAxis);
    t.Field("DragDegrees", &CarCameraRig::DragDegrees);
    t.Field("ReturnDelay", &CarCameraRig::ReturnDelay);
    t.Field("ReturnSpeed", &CarCameraRig::ReturnSpeed);
  }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  float orbit_ = 0;
  float yaw_ = 0;
  double lastDrag_ = 0;
  bool snap_ = true;
};

}  // namespace engine

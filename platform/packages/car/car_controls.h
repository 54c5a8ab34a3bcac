#pragma once
// The car's controls, read every frame from named inputs and handed to the car controller on
// the same object. Keyboard and game controller come through the desktop mapping ("Vertical":
// W/S, arrows, left stick; "Horizontal": A/D, arrows, left stick; "Jump": Space, pad button 0
// brakes); the car's on-screen control set feeds its own buttons (pedals and steering), read
// through the touch-controls layer. Each value is the sum of its sources, clamped.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

class CarControls final : public Behaviour {
  ENGINE_TYPE(CarControls, Behaviour)
 public:
  std::string ThrottleAxis = "Vertical";
  std::string SteerAxis = "Horizontal";
  std::string BrakeButton = "Jump";
  std::string GasPedal = "Car Gas";
  std::string ReversePedal = "Car Reverse";
  std::string BrakePedal = "Car Brake";
  std::string SteerLeft = "Car Left";
  std::string SteerRight = "Car Right";

  float Throttle() const { return throttle_; }
  float Steering() const { return steering_; }
  float Brake() const { return brake_; }

  static void Describe(TypeBuilder<CarControls>& t) {
    t.Field("ThrottleAxis", &CarControls::ThrottleAxis);
    t.Field("SteerAxis", &CarControls::SteerAxis);
    t.Field("BrakeButton", &CarControls::BrakeButton);
    t.Field("GasPedal", &CarControls::GasPedal);
    t.Field("ReversePedal", &CarControls::ReversePedal);
    t.Field("BrakePedal", &CarControls::BrakePedal);
    t.Field("SteerLeft", &CarControls::SteerLeft);
    t.Field("SteerRight", &CarControls::SteerRight);
  }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  float throttle_ = 0, steering_ = 0, brake_ = 0;
};

}  // namespace engine

#include "platform/packages/car/car_controls.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"

namespace engine {

ENGINE_REGISTER(CarControls);

namespace {
float Held(const std::string& button) { return !button.empty() && TouchControls::GetButton(button) ? 1.0f : 0.0f; }
}  // namespace

// 1. Throttle: the axis plus the gas pedal minus the reverse pedal; 2. steering: the axis plus
// right minus left; 3. brake: the button or the brake pedal; 4. to the controller.
void CarControls::Update() {
  throttle_ = std::clamp(Input::GetAxis(ThrottleAxis) + Held(GasPedal) - Held(ReversePedal), -1.0f, 1.0f);
  steering_ = std::clamp(Input::GetAxis(SteerAxis) + Held(SteerRight) - Held(SteerLeft), -1.0f, 1.0f);
  brake_ = std::max((!BrakeButton.empty() && Input::GetButton(BrakeButton)) ? 1.0f : 0.0f, Held(BrakePedal));
  if (CarController* car = GetComponent<CarController>()) car->SetInput(throttle_, steering_, brake_);
}

// Leaving the car (a transformation) lets go of everything.
void CarControls::OnDisable() {
  throttle_ = steering_ = brake_ = 0;
  if (CarController* car = GetComponent<CarController>()) car->SetInput(0, 0, 0);
}

}  // namespace engine

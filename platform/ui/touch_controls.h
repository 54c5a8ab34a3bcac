#pragma once
// The on-screen controls of the touch-controls package, as widgets that feed the input layer by
// name (platform/input/input.h: TouchControls::GetAxis("Joystick Move X"), ...):
//   TouchJoystick  a stick: dragging from where it was touched sets two axes, -1..1 at `range`
//                  canvas units; letting go sets them back to 0
//   TouchButton    held while touched ("Jump", "Sprint", "Zoom", "Fire")
//   TouchPad       a swipe area: each frame's drag, times `sensitivity` per canvas unit, is the
//                  value of two axes ("Mouse X", "Mouse Y"), 0 in frames without movement
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/register.h"
#include "platform/ui/pointer.h"

namespace engine {

class TouchJoystick final : public Behaviour, public PointerHandler {
  ENGINE_TYPE(TouchJoystick, Behaviour)
 public:
  std::string horizontalAxis = "Joystick Move X";
  std::string verticalAxis = "Joystick Move Y";
  float range = 100;

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  static void Describe(TypeBuilder<TouchJoystick>& t) {
    t.Field("horizontalAxis", &TouchJoystick::horizontalAxis);
    t.Field("verticalAxis", &TouchJoystick::verticalAxis);
    t.Field("range", &TouchJoystick::range);
  }

 protected:
  void OnDisable() override;

 private:
  void Set(Vector2 value);
};

class TouchButton final : public Behaviour, public PointerHandler {
  ENGINE_TYPE(TouchButton, Behaviour)
 public:
  std::string button = "Jump";

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  static void Describe(TypeBuilder<TouchButton>& t) { t.Field("button", &TouchButton::button); }

 protected:
  void OnDisable() override;

 private:
  bool held_ = false;
};

class TouchPad final : public Behaviour, public PointerHandler {
  ENGINE_TYPE(TouchPad, Behaviour)
 public:
  std::string horizontalAxis = "Mouse X";
  std::string verticalAxis = "Mouse Y";
  float sensitivity = 0.1f;

  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  static void Describe(TypeBuilder<TouchPad>& t) {
    t.Field("horizontalAxis", &TouchPad::horizontalAxis);
    t.Field("verticalAxis", &TouchPad::verticalAxis);
    t.Field("sensitivity", &TouchPad::sensitivity);
  }

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Set(Vector2 value);
  int64_t movedFrame_ = -1;
};

}  // namespace engine

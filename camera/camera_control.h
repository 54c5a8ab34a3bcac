#pragma once
// One input binding of the follow camera: a mouse axis and/or a keyboard key tied to one of the
// camera's adjustable quantities. Its Value is the signed amount to add this frame: the mouse
// axis (this frame's movement) times the step size, times 100/60; when that is 0, the step size
// per second of game time while the key is held. The bindings read the engine's own mouse and
// keyboard, not the touch controls.
#include "platform/input/key_code.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/type_registry.h"

namespace game {

class CameraControl {
  ENGINE_RECORD(CameraControl)
  enum class TargetEnum { Height, Distance, PanX, PanY, Pivot };
  enum class MouseCodeEnum { None, ScrollWheel, X, Y };

  CameraControl() = default;
  CameraControl(TargetEnum argTarget, engine::KeyCode argKeyCode, float argStepSize)
      : target(argTarget), stepSize(argStepSize), keyCode(argKeyCode) {}
  CameraControl(TargetEnum argTarget, MouseCodeEnum argMouseCode, float argStepSize)
      : target(argTarget), stepSize(argStepSize), mouseCode(argMouseCode) {}
  CameraControl(TargetEnum argTarget, engine::KeyCode argKeyCode, MouseCodeEnum argMouseCode, float argStepSize)
      : target(argTarget), stepSize(argStepSize), mouseCode(argMouseCode), keyCode(argKeyCode) {}

  TargetEnum Target() const { return target; }
  void SetTarget(TargetEnum t) { target = t; }
  float StepSize() const { return stepSize; }
  void SetStepSize(float s) { stepSize = s; }
  MouseCodeEnum MouseCode() const { return mouseCode; }
  void SetMouseCode(MouseCodeEnum m) { mouseCode = m; }
  engine::KeyCode KeyCode() const { return keyCode; }
  void SetKeyCode(engine::KeyCode k) { keyCode = k; }

  // Whether the key is held now.
  bool IsPressed() const;
  // The amount to apply in the current step.
  float Value() const;

  static void Describe(engine::TypeBuilder<CameraControl>& t);

 private:
  TargetEnum target = TargetEnum::Distance;
  float stepSize = 1;
  MouseCodeEnum mouseCode = MouseCodeEnum::None;
  engine::KeyCode keyCode = engine::KeyCode::None;
};

ENGINE_ENUM_NAMES(CameraControl::TargetEnum, "Height", "Distance", "PanX", "PanY", "Pivot")
ENGINE_ENUM_NAMES(CameraControl::MouseCodeEnum, "None", "ScrollWheel", "X", "Y")

}  // namespace game

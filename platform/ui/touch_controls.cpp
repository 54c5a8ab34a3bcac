/*
 * Turns pointer events into virtual axes and buttons of the world's input system, addressed by
 * name. Axes keep the last value set, so each control writes zeros or releases its button when the
 * pointer lifts or the component is disabled.
 */
#include "platform/ui/touch_controls.h"

#include "platform/input/input_system.h"
#include "platform/scene/world.h"

namespace engine {

ENGINE_REGISTER(TouchJoystick);
ENGINE_REGISTER(TouchButton);
ENGINE_REGISTER(TouchPad);

void TouchJoystick::Set(Vector2 value) {
  InputSystem& input = InputSystem::Of(world());
  input.SetVirtualAxis(horizontalAxis, value.x);
  input.SetVirtualAxis(verticalAxis, value.y);
}

void TouchJoystick::OnPointerDown(const PointerEvent&) { Set({0, 0}); }

void TouchJoystick::OnDrag(const PointerEvent& e) {
  if (range <= 0) return;
  // With range 100 and scale factor 2, a drag of 100 pixels right gives 0.5.
  Vector2 offset = (e.position - e.pressPosition) / (e.scaleFactor * range);
  float length = glm::length(offset);
  // Limits the length rather than each axis, so a diagonal pull keeps its direction.
  if (length > 1) offset /= length;
  Set(offset);
}

void TouchJoystick::OnPointerUp(const PointerEvent&) { Set({0, 0}); }
void TouchJoystick::OnDisable() { Set({0, 0}); }

void TouchButton::OnPointerDown(const PointerEvent&) {
  held_ = true;
  InputSystem::Of(world()).PressVirtualButton(button);
}

void TouchButton::OnPointerUp(const PointerEvent&) {
  held_ = false;
  InputSystem::Of(world()).ReleaseVirtualButton(button);
}

void TouchButton::OnDisable() {
  // Releases only a press made here, so disabling an untouched button sends nothing.
  if (held_) InputSystem::Of(world()).ReleaseVirtualButton(button);
  held_ = false;
}

void TouchPad::Set(Vector2 value) {
  InputSystem& input = InputSystem::Of(world());
  input.SetVirtualAxis(horizontalAxis, value.x);
  input.SetVirtualAxis(verticalAxis, value.y);
}

void TouchPad::OnDrag(const PointerEvent& e) {
  Set(e.delta / e.scaleFactor * sensitivity);
  movedFrame_ = world().clock().FrameCount();
}

void TouchPad::OnPointerUp(const PointerEvent&) { Set({0, 0}); }

void TouchPad::LateUpdate() {
  // The movement of a frame is read in that frame's updates; a still finger reads 0 after.
  if (movedFrame_ >= 0 && movedFrame_ < world().clock().FrameCount()) {
    Set({0, 0});
    // Marks the zero as written, so later idle frames leave the axes alone.
    movedFrame_ = -1;
  }
}

void TouchPad::OnDisable() { Set({0, 0}); }

}  // namespace engine

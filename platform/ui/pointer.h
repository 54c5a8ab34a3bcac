#pragma once
// Pointer events (mouse or touch) as widgets receive them. A component that derives from
// PointerHandler gets the events of pointers that hit its object or a widget below it which
// has no handler of its own (see ui_system.h for the routing).
#include "platform/core/math.h"

namespace engine {

struct PointerEvent {
  int pointerId = 0;
  Vector2 position{0};       // screen pixels, from the lower left corner
  Vector2 pressPosition{0};  // where the pointer went down
  Vector2 delta{0};          // movement since the last event of this pointer
  float scaleFactor = 1;     // screen pixels per canvas unit of the widget's canvas
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Down and up on the same handler.
  virtual void OnPointerClick(const PointerEvent&) {}
  // The pointer moved while it was down on this handler.
  virtual void OnDrag(const PointerEvent&) {}
};

}  // namespace engine

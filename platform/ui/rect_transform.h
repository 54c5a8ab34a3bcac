#pragma once
// The rectangle of a widget inside its parent's: anchors are fractions of the parent rectangle
// (0,0 its lower left corner, 1,1 its upper right), offsets are canvas units added to the
// anchored corners. A widget without a RectTransform fills its parent.
//   centred 200 x 80:   anchors (0.5, 0.5)-(0.5, 0.5), offsets (-100, -40)-(100, 40)
//   full width bar:     anchors (0, 1)-(1, 1), offsets (0, -60)-(0, 0)
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // lower left corner and size
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
  ENGINE_TYPE(RectTransform, Component)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 offsetMin{-50, -50};
  Vector2 offsetMax{50, 50};

  void Set(Vector2 aMin, Vector2 aMax, Vector2 oMin, Vector2 oMax) {
    anchorMin = aMin;
    anchorMax = aMax;
    offsetMin = oMin;
    offsetMax = oMax;
  }
  // Fills the parent.
  void Stretch() { Set({0, 0}, {1, 1}, {0, 0}, {0, 0}); }
  Rect Place(const Rect& parent) const;

  static void Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("offsetMin", &RectTransform::offsetMin);
    t.Field("offsetMax", &RectTransform::offsetMax);
  }
};

}  // namespace engine

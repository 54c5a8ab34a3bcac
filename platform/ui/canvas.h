#pragma once
// The root of a widget tree. Widgets are laid out in the reference resolution; the canvas scales
// them to the screen: with `matchWidthOrHeight` 0 by the width ratio, with 1 by the height ratio,
// in between by a blend of the two (geometric). Canvases draw in `sortingOrder`, lowest first;
// among equal orders, the one made first is below.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

class Canvas final : public Component {
  ENGINE_TYPE(Canvas, Component)
 public:
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  float ScaleFactor(Vector2 screen) const;

  static void Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("sortingOrder", &Canvas::sortingOrder);
  }

 protected:
  // Joins and leaves the UI system's canvases (when there is one yet).
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

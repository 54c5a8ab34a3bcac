#pragma once
// The root of a widget tree. Widgets are laid out in the reference resolution; the canvas scales
// them to the screen: with `matchWidthOrHeight` 0 by the width ratio, with 1 by the height ratio,
// in between by a blend of the two (geometric); with `shrinkToFit` by the smaller of the two, so
// that the whole reference resolution fits on the screen. Canvases draw in `sortingOrder`, lowest
// first; among equal orders, the one made first is below. A canvas inside another draws with it,
// unless it has `overrideSorting`: then its subtree draws on its own at its `sortingOrder` (laid
// out and scaled as part of the outer canvas all the same).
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
  bool shrinkToFit = false;
  bool overrideSorting = false;

  float ScaleFactor(Vector2 screen) const;

  static void Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("shrinkToFit", &Canvas::shrinkToFit);
    t.Field("overrideSorting", &Canvas::overrideSorting);
  }

 protected:
  // Joins and leaves the UI system's canvases (when there is one yet).
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

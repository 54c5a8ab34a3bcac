/*
 * Enters the canvas in the world's UI system on enable, takes it out on disable, and computes its
 * scale from a given screen size.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace engine {

ENGINE_REGISTER(Canvas);

void Canvas::OnEnable() {
  if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->Join(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->Leave(*this);
}

float Canvas::ScaleFactor(Vector2 screen) const {
  // A zero or negative size would break the ratios and logarithms below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  if (shrinkToFit) return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  // 3840 x 1080 against 1920 x 1080 gives logarithms 1 and 0; at match 0.5 the scale is 2^0.5,
  // about 1.41.
  float byWidth = std::log2(screen.x / referenceResolution.x);
  float byHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(math::LerpUnclamped(byWidth, byHeight, math::Clamp01(matchWidthOrHeight)));
}

}  // namespace engine

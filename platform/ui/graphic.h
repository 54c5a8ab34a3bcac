#pragma once
// The base of what a widget shows: a colour and whether it catches pointers.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

class Graphic : public Component {
  ENGINE_TYPE(Graphic, Component)
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  static void Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
  }

 protected:
  Graphic() = default;
};

}  // namespace engine

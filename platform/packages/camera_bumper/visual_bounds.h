#pragma once
// The companion a followed object carries so that a camera can size itself to it: the box
// around what its renderers draw (its own and its active descendants'), in the world.
//
//   {"type": "VisualBounds"}
#include "platform/render/aabb.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

class VisualBounds final : public Component {
  ENGINE_TYPE(VisualBounds, Component)
 public:
  // Whether any active renderer is on the object or below it.
  bool HasRenderers() const;
  // The world box around every active renderer on the object and below it; with none, an
  // empty box at the object's position.
  Aabb WorldBounds() const;

  static void Describe(TypeBuilder<VisualBounds>&) {}
};

}  // namespace engine

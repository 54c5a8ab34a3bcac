#pragma once
// Opacity and touch handling of a whole subtree. A group that is not interactable makes every
// button under it non-interactable; one that does not block touches lets them pass through its
// widgets to whatever lies below. Groups multiply down the tree until one ignores its parents.
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
  ENGINE_TYPE(CanvasGroup, Component)
 public:
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float Alpha() const;  // clamped to 0..1
  void SetAlpha(float a);
  // Shown (alpha 1, interactable, blocking touches) or hidden (alpha 0, neither).
  void Show(bool shown);

  // What the groups over `object` (its own included) allow.
  static float EffectiveAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool BlocksTouches(const GameObject& object);

  static void Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha_);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }

 private:
  float alpha_ = 1;
};

}  // namespace engine

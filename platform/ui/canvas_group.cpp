/*
 * Answers what the groups over an object allow by walking from it towards the root, nearest first.
 * The three queries share that walk: alpha multiplies through it, while each flag stops at the
 * first group that refuses. Without an enabled group the answers are 1 and true.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/math.h"
#include "platform/scene/game_object.h"

namespace engine {

ENGINE_REGISTER(CanvasGroup);

float CanvasGroup::Alpha() const { return math::Clamp01(alpha_); }
void CanvasGroup::SetAlpha(float a) { alpha_ = math::Clamp01(a); }

void CanvasGroup::Show(bool shown) {
  SetAlpha(shown ? 1.0f : 0.0f);
  interactable = shown;
  blocksRaycasts = shown;
}

namespace {
// Calls `visit` for each enabled group from `object` upwards, until one ignores its parents;
// stops early when `visit` returns false.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      if (!visit(*g)) return;
      // Tested after the visit, so a group that ignores its parents still counts itself.
      if (g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.Alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  // The assignment is also the visitor's result: the first false ends the walk, so no group
  // further up can overwrite it.
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool CanvasGroup::BlocksTouches(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
  return blocks;
}

}  // namespace engine

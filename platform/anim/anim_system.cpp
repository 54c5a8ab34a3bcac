#include "platform/anim/anim_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/scene/world.h"

namespace engine {

AnimSystem& AnimSystem::Of(World& world) {
  if (AnimSystem* s = world.GetSystem<AnimSystem>()) return *s;
  return world.AddSystem<AnimSystem>();
}

void AnimSystem::Add(Animator& animator) {
  Ref<Animator> ref(&animator);
  if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) animators_.push_back(ref);
}

void AnimSystem::Remove(Animator& animator) {
  Ref<Animator> ref(&animator);
  animators_.erase(std::remove(animators_.begin(), animators_.end(), ref), animators_.end());
}

void AnimSystem::OnFrameStep(World&, float dt) {
  // A copy: events may enable, disable or destroy animators while the step runs.
  std::vector<Ref<Animator>> now = animators_;
  for (const Ref<Animator>& ref : now)
    if (Animator* a = ref.Get(); a && a->IsActiveAndEnabled()) a->Step(dt);
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                   animators_.end());
}

}  // namespace engine

#include "platform/anim/anim_system.h"

#include "platform/anim/animator.h"
#include "platform/scene/world.h"

namespace engine {

AnimSystem& AnimSystem::Of(World& world) {
  if (AnimSystem* s = world.GetSystem<AnimSystem>()) return *s;
  return world.AddSystem<AnimSystem>();
}

void AnimSystem::Add(Animator& animator) {
  if (!slots_.emplace(animator.Id(), animators_.size()).second) return;
  animators_.emplace_back(&animator);
}

void AnimSystem::Remove(Animator& animator) {
  auto it = slots_.find(animator.Id());
  if (it == slots_.end()) return;
  animators_[it->second].Reset();
  slots_.erase(it);
}

void AnimSystem::OnFrameStep(World&, float dt) {
  // A snapshot: events may enable, disable or destroy animators while the step runs.
  stepping_.assign(animators_.begin(), animators_.end());
  for (const Ref<Animator>& ref : stepping_)
    // The id was taken from an animator: while it resolves, it is that animator.
    if (auto* a = static_cast<Animator*>(Object::Resolve(ref.Id())); a && a->IsActiveAndEnabled()) a->Step(dt);
  stepping_.clear();
  Compact();
}

void AnimSystem::Compact() {
  // Destroyed animators leave without a Remove when their world is torn down; their ids go too.
  size_t out = 0;
  for (size_t i = 0; i < animators_.size(); ++i) {
    const Ref<Animator>& ref = animators_[i];
    if (ref.IsNull()) continue;
    if (!ref) {
      slots_.erase(ref.Id());
      continue;
    }
    if (out != i) {
      slots_[ref.Id()] = out;
      animators_[out] = ref;
    }
    ++out;
  }
  animators_.resize(out);
}

}  // namespace engine

#pragma once
// The animation system of a world: steps every enabled animator once per frame (OnFrameStep),
// in the order they were enabled, with the frame's scaled time.
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/system.h"

namespace engine {

class Animator;

class AnimSystem final : public System {
 public:
  static AnimSystem& Of(World& world);
  void Add(Animator& animator);
  void Remove(Animator& animator);
  size_t Count() const { return animators_.size(); }
  void OnFrameStep(World& world, float dt) override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine

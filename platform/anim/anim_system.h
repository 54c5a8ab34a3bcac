#pragma once
// The animation system of a world: steps every enabled animator once per frame (OnFrameStep),
// in the order they were enabled, with the frame's scaled time.
#include <unordered_map>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/system.h"

namespace engine {

class Animator;

class AnimSystem final : public System {
 public:
  static AnimSystem& Of(World& world);
  // Joining and leaving take constant time: the slot of each animator is kept by its id.
  void Add(Animator& animator);
  void Remove(Animator& animator);
  size_t Count() const { return slots_.size(); }
  void OnFrameStep(World& world, float dt) override;

 private:
  void Compact();

  std::vector<Ref<Animator>> animators_;  // in the order they joined; left ones are null holes
  std::unordered_map<ObjectId, size_t> slots_;
  std::vector<Ref<Animator>> stepping_;  // this frame's animators, reused from frame to frame
};

}  // namespace engine

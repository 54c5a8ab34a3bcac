#pragma once
// The particle effects of a world: advances every playing effect by the frame's scaled time
// (OnFrameStep), so a paused game freezes them, and lists them for the renderer.
#include <unordered_set>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/system.h"

namespace engine {

class ParticleEffect;

class EffectsSystem final : public System {
 public:
  static EffectsSystem& Of(World& world);
  void Add(ParticleEffect& effect);
  void Remove(ParticleEffect& effect);
  std::vector<ParticleEffect*> Playing() const;
  void OnFrameStep(World& world, float dt) override;

 private:
  std::vector<Ref<ParticleEffect>> playing_;
  std::unordered_set<ObjectId> ids_;         // who is in playing_
  std::vector<Ref<ParticleEffect>> stepping_;  // the frame's snapshot, reused
};

}  // namespace engine

#pragma once
// A particle effect on a scene object (muzzle flash, fire breath, landing blast). Play starts it
// from the beginning; it plays for `duration` seconds of scaled time (for ever when looping),
// or until Stop. Play and Stop reach the effects on the child objects too, unless told not to.
// With playOnAwake it plays each time it is enabled; a deactivated effect stops. What it looks
// like (`asset`, a content path) is for the renderer, which draws EffectsSystem::Playing().
#include "platform/scene/call_list.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

class ParticleEffect final : public Component {
  ENGINE_TYPE(ParticleEffect, Component)
 public:
  ResourcePath asset;
  float duration = 5;
  bool looping = false;
  bool playOnAwake = true;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  bool IsPlaying() const { return playing_; }
  float Time() const { return time_; }  // seconds since Play

  // The effects system advances it.
  void Advance(float dt);

  static void Describe(TypeBuilder<ParticleEffect>& t) {
    t.Field("asset", &ParticleEffect::asset);
    t.Field("duration", &ParticleEffect::duration);
    t.Field("looping", &ParticleEffect::looping);
    t.Field("playOnAwake", &ParticleEffect::playOnAwake);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaySelf();
  void StopSelf();
  bool playing_ = false;
  float time_ = 0;
};

}  // namespace engine

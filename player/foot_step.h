#pragma once
// Footstep sounds of the robot: the walk and run clips call RightFoot and LeftFoot at each foot
// contact, and each plays its clip once on a source of its own, so that quick steps overlap.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace game {

class FootStep : public engine::Behaviour {
  ENGINE_TYPE(FootStep, engine::Behaviour)
 public:
  float volume = 0;  // 0..1
  engine::AudioClipRef RightFootClip;
  engine::AudioClipRef LeftFootClip;
  engine::Ref<engine::AudioSource> Source;  // made at start

  void RightFoot();
  void LeftFoot();

  static void Describe(engine::TypeBuilder<FootStep>& t);

 protected:
  void Start() override;

 private:
  void Play(const engine::AudioClipRef& clip);
};

}  // namespace game

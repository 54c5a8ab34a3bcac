#pragma once
// The level's sounds: the background music loops, the two outcome sounds and the countdown
// warning that plays during the last 15 seconds.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace game {

struct SFX_Objects {
  ENGINE_RECORD(SFX_Objects)
  std::vector<engine::Ref<engine::GameObject>> BGMusicLoops;  // silenced when the level ends
  engine::AudioClipRef LevelCompleteSFX;
  engine::AudioClipRef LevelFailedSFX;
  engine::Ref<engine::GameObject> CountDown;

  static void Describe(engine::TypeBuilder<SFX_Objects>& t);
};

}  // namespace game

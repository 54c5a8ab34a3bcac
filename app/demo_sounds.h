#pragma once
// The demo's sounds, made in code as small WAV files (the demo ships no sound files): the
// turret's shot and the target's clank when hit.
#include <memory>

#include "platform/audio/audio_clip.h"

namespace app {

std::shared_ptr<const engine::AudioClip> ShotSound();
std::shared_ptr<const engine::AudioClip> HitSound();

}  // namespace app

/*
 * Records voice calls in a map without making sound, so callers can read the state back.
 */
#include "platform/audio/audio_backend.h"

#include "platform/audio/audio_clip.h"

namespace engine {

void NullAudioBackend::Start(VoiceId voice, const VoiceStart& start) {
  // Reusing an id overwrites its entry and makes it audible again.
  voices_[voice] = {start.clip ? start.clip->name : "", start.volume, start.loop, start.priority, true};
  ++started_;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  // An unknown id is ignored; operator[] would add a voice.
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::SetAudible(VoiceId voice, bool audible) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.audible = audible;
}

}  // namespace engine

#pragma once
// The audio back end of the desktop: SDL2_mixer plays the audio system's voices, each on a mixer
// channel, at its volume (silent while beyond the voice limit), looping or once, with the global
// pause. WAV and Ogg Vorbis clips are decoded once and kept. Pitch is not applied (the mixer
// plays clips at their own rate).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine::desktop {

class MixerAudio final : public AudioBackend {
 public:
  // Opens the audio device; false (and `error` filled) when there is none.
  bool Open(std::string& error);
  ~MixerAudio() override;

  void Start(VoiceId voice, const VoiceStart& start) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetAudible(VoiceId voice, bool audible) override;
  void SetPaused(bool paused) override;
  // Paused while the window is away, on top of the game's own pause.
  void SetWindowAway(bool away);

 private:
  struct Playing {
    int channel = -1;
    float volume = 1;
    bool audible = true;
  };
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  // The voice's channel while the mixer still plays it for that voice.
  int ChannelOf(VoiceId voice) const;
  void ApplyVolume(const Playing& p) const;
  void ApplyPause() const;

  bool open_ = false;
  bool paused_ = false;
  bool away_ = false;
  std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, Mix_Chunk*>> chunks_;
  std::map<VoiceId, Playing> voices_;
  std::vector<VoiceId> channelOwner_;
};

}  // namespace engine::desktop

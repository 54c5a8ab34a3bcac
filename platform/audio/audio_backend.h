#pragma once
// Where voices are heard. The audio system decides what plays (voices, their volume, the voice
// limit by priority, the global pause); a back end only makes it sound. The desktop runtime
// brings a real one; headless runs and tests use NullAudioBackend, which keeps what it was told
// so that it can be looked at.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct AudioClip;
using VoiceId = uint64_t;

struct VoiceStart {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // source volume x one-shot scale x listener volume, 0 when muted
  float pitch = 1;
  bool loop = false;
  int priority = 128;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Start(VoiceId voice, const VoiceStart& start) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // A voice beyond the voice limit is silent but keeps its place in time.
  virtual void SetAudible(VoiceId voice, bool audible) = 0;
  virtual void SetPaused(bool paused) = 0;
};

class NullAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    std::string clip;
    float volume = 1;
    bool loop = false;
    int priority = 128;
    bool audible = true;
  };
  void Start(VoiceId voice, const VoiceStart& start) override;
  void Stop(VoiceId voice) override { voices_.erase(voice); }
  void SetVolume(VoiceId voice, float volume) override;
  void SetAudible(VoiceId voice, bool audible) override;
  void SetPaused(bool paused) override { paused_ = paused; }

  const std::map<VoiceId, Voice>& Voices() const { return voices_; }
  bool Paused() const { return paused_; }
  int Started() const { return started_; }

 private:
  std::map<VoiceId, Voice> voices_;
  bool paused_ = false;
  int started_ = 0;
};

}  // namespace engine

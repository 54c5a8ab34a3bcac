#pragma once
// The audio of a world: every voice of every audio source, the global pause and volume (the
// listener), and the voice limit. At the end of each frame (OnEndFrame) voices advance by the
// frame's real time (not scaled: a game at time scale 0 still sounds) unless audio is paused;
// voices that reached the end of their clip stop; the most important voices (lowest priority
// number, then the earliest started) up to the limit are audible.
#include <array>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/handle.h"
#include "platform/scene/system.h"

namespace engine {

class AudioSource;

class AudioSystem final : public System {
 public:
  AudioSystem();
  ~AudioSystem() override;
  static AudioSystem& Of(World& world);
  static AudioSystem* Current();

  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }
  // The back end when it is the headless one, else null.
  NullAudioBackend* NullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

  bool Paused() const { return paused_; }
  void SetPaused(bool paused);
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  // The player's volume of a group (0..1), on top of the global volume; voices follow at once.
  float GroupVolume(AudioGroup group) const { return groupVolume_[static_cast<size_t>(group)]; }
  void SetGroupVolume(AudioGroup group, float volume);
  int MaxVoices() const { return maxVoices_; }
  void SetMaxVoices(int count);

  // Voices of sources (AudioSource calls these).
  VoiceId Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot);
  void Stop(VoiceId voice);
  void StopAll(const AudioSource& source);
  void SetSourcePaused(const AudioSource& source, bool paused);
  bool IsPlaying(const AudioSource& source) const;
  bool IsPlaying(VoiceId voice) const;
  float VoiceTime(VoiceId voice) const;
  bool IsAudible(VoiceId voice) const;
  size_t VoiceCount() const { return voices_.size(); }
  size_t VoiceCount(const AudioSource& source) const;

  void OnEndFrame(World& world) override;

 private:
  struct Voice {
    VoiceId id = 0;
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    float time = 0;
    float volumeScale = 1;
    float sentVolume = -1;
    bool oneShot = false;
    bool loop = false;
    bool paused = false;  // the source is paused
    bool audible = true;
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  float VolumeOf(const Voice& v) const;
  void Remove(size_t index);
  void Arbitrate();

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;  // in the order they started
  VoiceId nextId_ = 1;
  bool paused_ = false;
  float volume_ = 1;
  std::array<float, 2> groupVolume_{1, 1};
  int maxVoices_ = 32;
};

// The listener: global pause and volume of all audio in the running world, and the player's
// music and effects volumes.
class AudioListener {
 public:
  static void SetPause(bool paused);
  static bool IsPaused();
  static void SetVolume(float volume);
  static float Volume();
  static void SetGroupVolume(AudioGroup group, float volume);
  static float GroupVolume(AudioGroup group);
};

}  // namespace engine

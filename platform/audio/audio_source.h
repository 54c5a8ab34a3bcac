#pragma once
// A sound source on a scene object. Play starts its clip from the beginning (restarting it if
// it plays); PlayOneShot starts a clip on top of whatever the source plays, any number at once;
// Stop ends all of them. IsPlaying is true while any of them plays, also while all audio is
// paused (AudioListener), not while the source itself is paused. A source whose object is
// deactivated stops; with playOnAwake it plays its clip each time it is enabled.
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

// Which of the player's volumes a source follows: the music volume or the effects volume.
enum class AudioGroup { Effects, Music };
ENGINE_ENUM_NAMES(AudioGroup, "Effects", "Music")

class AudioSource final : public Component {
  ENGINE_TYPE(AudioSource, Component)
 public:
  AudioClipRef clip;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  AudioGroup group = AudioGroup::Effects;

  float Volume() const;  // 0..1
  void SetVolume(float v);
  // 0 is the most important, 256 the least; beyond the voice limit the least important go silent.
  int Priority() const;
  void SetPriority(int p);

  void Play();
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  float Time() const;  // seconds into the clip started by Play; 0 when it does not play

  static void Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume_).Range(0, 1);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("priority", &AudioSource::priority_);
    t.Field("mute", &AudioSource::mute);
    t.Field("group", &AudioSource::group);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanPlay() const;
  float volume_ = 1;
  int priority_ = 128;
  VoiceId main_ = 0;
};

}  // namespace engine

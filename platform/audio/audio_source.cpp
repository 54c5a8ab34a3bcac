/*
 * Turns calls on a scene component into voices of the world's AudioSystem. Only the id of the
 * voice begun by Play is kept; one-shots are tied to the source in the system's own list. Starting
 * a sound creates the system if the world has none, while stopping, pausing and asking merely look
 * it up.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

ENGINE_REGISTER(AudioSource);

// Clamped on reading too, since Describe exposes volume_ itself and not the setter.
float AudioSource::Volume() const { return math::Clamp01(volume_); }
void AudioSource::SetVolume(float v) { volume_ = math::Clamp01(v); }
int AudioSource::Priority() const { return math::Clamp(priority_, 0, 256); }
void AudioSource::SetPriority(int p) { priority_ = math::Clamp(p, 0, 256); }

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.Empty()) Play();
}

void AudioSource::OnDisable() {
  if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->StopAll(*this);
  main_ = 0;
}

bool AudioSource::CanPlay() const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning("Cannot play a disabled audio source on " + gameObject().Name());
  return false;
}

void AudioSource::Play() {
  if (!CanPlay()) return;
  // The clip is fetched before the old voice is stopped, so a missing clip leaves the current
  // sound playing.
  auto c = clip.Get();
  if (!c) return;
  AudioSystem& system = AudioSystem::Of(world());
  if (main_) system.Stop(main_);
  // Lifts the pause from the source's remaining one-shots as well, not just from the clip being
  // started.
  system.SetSourcePaused(*this, false);
  main_ = system.Start(*this, std::move(c), 1, false);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!CanPlay()) return;
  auto c = oneShot.Get();
  if (!c) return;
  AudioSystem::Of(world()).Start(*this, std::move(c), volumeScale, true);
}

void AudioSource::Stop() {
  if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->StopAll(*this);
  main_ = 0;
}

void AudioSource::Pause() {
  if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->SetSourcePaused(*this, true);
}

void AudioSource::UnPause() {
  if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->SetSourcePaused(*this, false);
}

bool AudioSource::IsPlaying() const {
  const AudioSystem* s = world().GetSystem<AudioSystem>();
  return s && s->IsPlaying(*this);
}

float AudioSource::Time() const {
  const AudioSystem* s = world().GetSystem<AudioSystem>();
  // The id can outlast its voice when the clip ends by itself; VoiceTime then finds nothing and
  // gives 0.
  return s && main_ ? s->VoiceTime(main_) : 0.0f;
}

}  // namespace engine

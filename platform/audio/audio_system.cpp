/*
 * Keeps the list of running voices and tells a back end about starts, stops, volumes and
 * audibility, while playing time and the end of a clip are worked out here. OnEndFrame drives this
 * once per frame, and calls from sources change the list in between. Ids count up from 1, which
 * leaves 0 free to mean no voice. Each voice remembers the volume last sent, so the back end hears
 * only of changes.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"

namespace engine {

// Starting with the null back end, and refusing a null one in SetBackend, means backend_ can be
// used everywhere without a check.
AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(World& world) {
  if (AudioSystem* s = world.GetSystem<AudioSystem>()) return *s;
  return world.AddSystem<AudioSystem>();
}

AudioSystem* AudioSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? &Of(*world) : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  // Running voices are stopped on the old back end and started on the new one under the same ids,
  // so the ids that sources hold stay valid.
  for (const Voice& v : voices_) backend_->Stop(v.id);
  backend_ = std::move(backend);
  backend_->SetPaused(paused_);
  for (Voice& v : voices_) {
    backend_->Start(v.id, {v.clip, VolumeOf(v), v.source ? v.source->pitch : 1, v.loop, v.source ? v.source->Priority() : 128});
    v.sentVolume = VolumeOf(v);
    // The new back end has not seen earlier audibility calls, so the state is sent even though it
    // did not change.
    backend_->SetAudible(v.id, v.audible);
  }
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  backend_->SetPaused(paused);
}

// Only stores the value: running voices take it up at the next OnEndFrame, whereas SetGroupVolume
// sends its change at once.
void AudioSystem::SetVolume(float volume) { volume_ = math::Clamp01(volume); }

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
  // The enum value is the index, so a further group needs a larger groupVolume_ array.
  groupVolume_[static_cast<size_t>(group)] = math::Clamp01(volume);
  for (Voice& v : voices_) {
    float now = VolumeOf(v);
    if (now != v.sentVolume) backend_->SetVolume(v.id, now);
    v.sentVolume = now;
  }
}

void AudioSystem::SetMaxVoices(int count) {
  // A negative count becomes 0, which makes all voices inaudible while their time still runs on.
  maxVoices_ = std::max(0, count);
  Arbitrate();
}

AudioSystem::Voice* AudioSystem::Find(VoiceId voice) {
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

// The factors multiply: source 0.5, scale 0.5, global 1 and group 0.8 give 0.2. A muted source
// yields 0 but its voices keep running.
float AudioSystem::VolumeOf(const Voice& v) const {
  const AudioSource* s = v.source.Get();
  if (!s || s->mute) return 0;
  return s->Volume() * v.volumeScale * volume_ * GroupVolume(s->group);
}

VoiceId AudioSystem::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot) {
  Voice v;
  v.id = nextId_++;
  v.source = &source;
  v.clip = std::move(clip);
  v.volumeScale = std::max(0.0f, volumeScale);
  v.oneShot = oneShot;
  v.loop = !oneShot && source.loop;
  v.sentVolume = VolumeOf(v);
  backend_->Start(v.id, {v.clip, v.sentVolume, source.pitch, v.loop, source.Priority()});
  voices_.push_back(std::move(v));
  Arbitrate();
  // Arbitrate sorts indexes and leaves voices_ in place, so the last element is still the new
  // voice.
  return voices_.back().id;
}

void AudioSystem::Remove(size_t index) {
  backend_->Stop(voices_[index].id);
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioSystem::Stop(VoiceId voice) {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].id == voice) {
      Remove(i);
      Arbitrate();
      return;
    }
}

void AudioSystem::StopAll(const AudioSource& source) {
  // Goes backwards because Remove shifts the later elements down. The limit is applied once
  // afterwards, so that waiting voices can take the freed places.
  for (size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].source.Id() == source.Id()) Remove(i);
  Arbitrate();
}

void AudioSystem::SetSourcePaused(const AudioSource& source, bool paused) {
  for (Voice& v : voices_)
    if (v.source.Id() == source.Id()) v.paused = paused;
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  for (const Voice& v : voices_)
    if (v.source.Id() == source.Id() && !v.paused) return true;
  return false;
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && !v->paused;
}

float AudioSystem::VoiceTime(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->time : 0.0f;
}

bool AudioSystem::IsAudible(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->audible;
}

size_t AudioSystem::VoiceCount(const AudioSource& source) const {
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(),
                                           [&](const Voice& v) { return v.source.Id() == source.Id(); }));
}

// Ranks the voices by priority and makes the first maxVoices_ audible. The sort is stable over
// start order, so ties go to the earlier voice: with priorities 128, 0, 128 and a limit of 2, the
// third falls silent. A voice whose source is gone ranks as 256.
void AudioSystem::Arbitrate() {
  std::vector<size_t> order(voices_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto priority = [this](size_t i) { return voices_[i].source ? voices_[i].source->Priority() : 256; };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return priority(a) < priority(b); });
  for (size_t rank = 0; rank < order.size(); ++rank) {
    Voice& v = voices_[order[rank]];
    bool audible = rank < static_cast<size_t>(maxVoices_);
    if (audible != v.audible) backend_->SetAudible(v.id, audible);
    v.audible = audible;
  }
}

void AudioSystem::OnEndFrame(World& world) {
  float dt = world.clock().UnscaledDeltaTime();
  // 1. Voices whose source is gone stop.
  for (size_t i = voices_.size(); i-- > 0;)
    if (!voices_[i].source) Remove(i);
  // 2. Time goes on for the voices that sound; those at the end of their clip stop.
  if (!paused_) {
    for (size_t i = voices_.size(); i-- > 0;) {
      Voice& v = voices_[i];
      if (v.paused) continue;
      // Pitch scales the speed: 0.02 s at pitch 2 adds 0.04 s. A negative pitch counts as 0, so
      // the voice stands still.
      v.time += dt * std::max(0.0f, v.source->pitch);
      float length = v.clip ? v.clip->length : 0.0f;
      // Wrapping keeps the overshoot: 2.03 s in a 2 s clip becomes 0.03 s. A loop of zero length
      // takes the other branch and ends, which also avoids fmod by zero.
      if (v.loop && length > 0) {
        v.time = std::fmod(v.time, length);
      } else if (v.time >= length) {
        // The reference v no longer means this voice after the removal, so nothing may use it past
        // this point.
        Remove(i);
      }
    }
  }
  // 3. Volumes as the sources have them now; the voice limit.
  for (Voice& v : voices_) {
    float volume = VolumeOf(v);
    if (volume != v.sentVolume) backend_->SetVolume(v.id, volume);
    v.sentVolume = volume;
  }
  Arbitrate();
}

// With no current world the listener's setters do nothing, and its getters answer like a fresh
// system: not paused, volume 1.
void AudioListener::SetPause(bool paused) {
  if (AudioSystem* s = AudioSystem::Current()) s->SetPaused(paused);
}
bool AudioListener::IsPaused() {
  AudioSystem* s = AudioSystem::Current();
  return s && s->Paused();
}
void AudioListener::SetVolume(float volume) {
  if (AudioSystem* s = AudioSystem::Current()) s->SetVolume(volume);
}
float AudioListener::Volume() {
  AudioSystem* s = AudioSystem::Current();
  return s ? s->Volume() : 1.0f;
}
void AudioListener::SetGroupVolume(AudioGroup group, float volume) {
  if (AudioSystem* s = AudioSystem::Current()) s->SetGroupVolume(group, volume);
}
float AudioListener::GroupVolume(AudioGroup group) {
  AudioSystem* s = AudioSystem::Current();
  return s ? s->GroupVolume(group) : 1.0f;
}

}  // namespace engine

#include "platform/desktop/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace engine::desktop {
namespace {
constexpr int kChannels = 64;

// On a machine without a sound card, SDL's try of ALSA makes the ALSA library print its failed
// look-ups ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'", eight lines or more) to
// standard error. SDL reports the failure itself, and the game says "No sound: ..." once, so
// ALSA's own printing is turned off. The library is the one SDL loads (it stays loaded); without
// it there is nothing to turn off.
#ifndef __EMSCRIPTEN__
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

void QuietAlsa() {
#ifndef __EMSCRIPTEN__  // a browser plays through the page's audio, with no ALSA to load
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
  if (!alsa) return;
  auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&IgnoreAlsaError);
#endif
}
}  // namespace

bool MixerAudio::Open(std::string& error) {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  channelOwner_.assign(kChannels, 0);
  open_ = true;
  return true;
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  // Playback stops first, then the chunks go, then the device and the libraries, in the reverse
  // order of opening.
  Mix_HaltChannel(-1);
  for (auto& [key, entry] : chunks_)
    if (entry.second) Mix_FreeChunk(entry.second);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  // Decoded once per clip; a clip without bytes (made in code) or that does not decode is silent.
  if (!clip) return nullptr;
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second.second;
  Mix_Chunk* chunk = nullptr;
  if (!clip->bytes.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes.data(), int(clip->bytes.size()));
    chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) Log::Warning("Audio clip " + clip->name + " cannot be decoded: " + Mix_GetError());
  }
  // The entry holds the clip itself, so its address cannot pass to another clip, which would then
  // get this sound. A null chunk is kept too, so a failed decode is not repeated.
  chunks_.emplace(clip.get(), std::make_pair(clip, chunk));
  return chunk;
}

int MixerAudio::ChannelOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.channel < 0) return -1;
  int channel = it->second.channel;
  // If voice 5 has ended on channel 3 and voice 9 plays there now, voice 5 gets -1 and cannot stop
  // or change the newer sound.
  return channelOwner_[size_t(channel)] == voice ? channel : -1;
}

void MixerAudio::ApplyVolume(const Playing& p) const {
  float v = p.audible ? std::fmax(0.0f, std::fmin(1.0f, p.volume)) : 0.0f;
  Mix_Volume(p.channel, int(std::lround(v * MIX_MAX_VOLUME)));
}

void MixerAudio::ApplyPause() const {
  // Either reason is enough to pause; sound resumes only when both are gone.
  if (paused_ || away_)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void MixerAudio::Start(VoiceId voice, const VoiceStart& start) {
  // 1. The decoded clip; 2. a free channel (none left: the voice stays silent); 3. its volume.
  Playing p;
  p.volume = start.volume;
  Mix_Chunk* chunk = open_ ? ChunkFor(start.clip) : nullptr;
  if (chunk) {
    int channel = Mix_PlayChannel(-1, chunk, start.loop ? -1 : 0);
    if (channel >= 0 && channel < kChannels) {
      p.channel = channel;
      channelOwner_[size_t(channel)] = voice;
      ApplyVolume(p);
      // An earlier Mix_Pause(-1) reached only the channels playing then, so a sound started during
      // a pause has to be paused itself.
      if (paused_ || away_) Mix_Pause(channel);
    }
  }
  voices_[voice] = p;
}

void MixerAudio::Stop(VoiceId voice) {
  if (int channel = ChannelOf(voice); channel >= 0) {
    Mix_HaltChannel(channel);
    channelOwner_[size_t(channel)] = 0;
  }
  voices_.erase(voice);
}

void MixerAudio::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Stored even while the voice is inaudible, so SetAudible(true) brings back the latest volume.
  it->second.volume = volume;
  if (ChannelOf(voice) >= 0) ApplyVolume(it->second);
}

void MixerAudio::SetAudible(VoiceId voice, bool audible) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.audible = audible;
  if (ChannelOf(voice) >= 0) ApplyVolume(it->second);
}

void MixerAudio::SetPaused(bool paused) {
  paused_ = paused;
  if (open_) ApplyPause();
}

void MixerAudio::SetWindowAway(bool away) {
  away_ = away;
  if (open_) ApplyPause();
}

}  // namespace engine::desktop

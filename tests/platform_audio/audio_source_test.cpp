/*
 * Checks the audio sources, their voices and the global listener settings without sound hardware,
 * against a null back end whose voices can be inspected. The tests start clips on a source, step
 * the world in quarter seconds and count the voices left, both in the audio system and in the back
 * end. Clip lengths are multiples of the frame, so voices end exactly on a frame and times can be
 * compared with ==. Pausing, volume and priority are followed through to what the back end was
 * told.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* o = world.CreateObject("FX_AudioSource");
    source = o->AddComponent<AudioSource>();
  }
  // Frames of 0.25 s: clip times land exactly.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.25f);
  }
  World world;
  // Bound to the world declared above, and the back end to this system in turn. Members are
  // initialised in the order they are declared, so these three must keep theirs.
  AudioSystem& audio = AudioSystem::Of(world);
  NullAudioBackend& backend = *audio.NullBackend();
  AudioSource* source = nullptr;
  AudioClipRef step = AudioClip::Make("Footstep", 0.5f);
  AudioClipRef win = AudioClip::Make("LevelComplete", 1.0f);
};

// Timeline: the first step runs from 0 to 0.5 s, the second from 0.25 to 0.75 s and the win clip
// from 0.25 to 1.25 s. That leaves 3, 2, 1 and 0 voices after 1, 2, 3 and 5 frames.
TEST_F(AudioTest, OneShotsOverlapAndEachEndsWithItsClip) {
  source->PlayOneShot(step);
  Frames(1);
  source->PlayOneShot(step);
  source->PlayOneShot(win);
  EXPECT_EQ(audio.VoiceCount(*source), 3u);
  EXPECT_EQ(backend.Voices().size(), 3u);
  EXPECT_TRUE(source->IsPlaying());
  Frames(1);  // the first step ends
  EXPECT_EQ(audio.VoiceCount(*source), 2u);
  Frames(1);  // the second
  EXPECT_EQ(audio.VoiceCount(*source), 1u);
  Frames(2);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(backend.Voices().empty());
  EXPECT_EQ(backend.Started(), 3);
}

TEST_F(AudioTest, PlayStartsTheClipFromTheBeginningAndStopEndsEverything) {
  source->clip = win;
  source->Play();
  Frames(2);
  EXPECT_EQ(source->Time(), 0.5f);
  source->Play();  // again: from the start, still one voice
  EXPECT_EQ(source->Time(), 0.0f);
  source->PlayOneShot(step);
  EXPECT_EQ(audio.VoiceCount(*source), 2u);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(audio.VoiceCount(), 0u);

  source->loop = true;
  source->Play();
  // 1.5 s into a 1 s clip: the time wraps round to 0.5.
  Frames(6);
  EXPECT_TRUE(source->IsPlaying()) << "a looping clip goes on";
  EXPECT_EQ(source->Time(), 0.5f);
}

// Everything stops advancing while audio is paused, and goes on from there.
TEST_F(AudioTest, GlobalPauseHoldsEverySourceAndUnpauseResumes) {
  AudioSource* music = world.CreateObject("Music")->AddComponent<AudioSource>();
  music->clip = win;
  music->Play();
  source->PlayOneShot(step);
  Frames(1);
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::IsPaused());
  EXPECT_TRUE(backend.Paused());
  Frames(8);
  EXPECT_TRUE(music->IsPlaying()) << "paused voices still count as playing";
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(music->Time(), 0.25f);
  // A sound started while paused waits too.
  source->PlayOneShot(step);
  Frames(4);
  EXPECT_EQ(audio.VoiceCount(*source), 2u);
  AudioListener::SetPause(false);
  EXPECT_FALSE(backend.Paused());
  // The pause held the music at 0.25 s, the first step with 0.25 s left and the new one with its
  // full 0.5 s. This frame ends the first step, and the next two end the new one and the music
  // together.
  Frames(1);
  EXPECT_EQ(audio.VoiceCount(*source), 1u) << "the first step had a quarter second left";
  EXPECT_EQ(music->Time(), 0.5f);
  Frames(2);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AudioPlaysOnWhileTheGameTimeIsFrozen) {
  source->clip = win;
  source->Play();
  // Voices advance by real frame time, so a time scale of 0 does not hold them.
  world.clock().SetTimeScale(0);
  Frames(2);
  EXPECT_EQ(source->Time(), 0.5f);
}

TEST_F(AudioTest, SourcePauseStopsItsOwnVoicesOnly) {
  source->clip = win;
  source->Play();
  source->Pause();
  Frames(2);
  // Unlike the global pause, a paused source does not count as playing, though its place in the
  // clip is kept.
  EXPECT_FALSE(source->IsPlaying());
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioTest, PlayOnAwakeDeactivationAndDisabledSources) {
  GameObject* o = world.CreateObject("CountDown");
  // Switched off while it is set up, so that the clip is already there when activation triggers
  // play on awake.
  o->SetActive(false);
  auto* countdown = o->AddComponent<AudioSource>();
  countdown->clip = win;
  countdown->loop = true;
  o->SetActive(true);
  EXPECT_TRUE(countdown->IsPlaying()) << "plays on awake when its object is activated";
  o->SetActive(false);
  EXPECT_FALSE(countdown->IsPlaying());
  EXPECT_EQ(audio.VoiceCount(), 0u);
  LogCapture log;
  countdown->Play();
  countdown->PlayOneShot(step);
  // One warning for each of the two calls; neither starts a voice.
  EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>(2, "Cannot play a disabled audio source on CountDown")));
  o->SetActive(true);
  countdown->playOnAwake = false;
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_FALSE(countdown->IsPlaying());
  source->clip = AudioClipRef();
  source->Play();
  EXPECT_FALSE(source->IsPlaying()) << "no clip, nothing to play";
}

TEST_F(AudioTest, VolumeIsClampedAndReachesTheBackEndWithTheListenerVolume) {
  source->SetVolume(1.5f);
  EXPECT_EQ(source->Volume(), 1.0f);
  source->SetVolume(0.5f);
  source->PlayOneShot(win, 0.5f);
  // Source volume times one-shot volume: 0.5 * 0.5. The listener's 0.5 then halves it to 0.125.
  EXPECT_EQ(backend.Voices().begin()->second.volume, 0.25f);
  AudioListener::SetVolume(0.5f);
  source->mute = false;
  Frames(1);
  EXPECT_EQ(backend.Voices().begin()->second.volume, 0.125f);
  source->mute = true;
  Frames(1);
  EXPECT_EQ(backend.Voices().begin()->second.volume, 0.0f);
}

// Beyond the voice limit the least important voices (highest priority number) go silent.
TEST_F(AudioTest, PriorityDecidesWhoIsHeardBeyondTheVoiceLimit) {
  audio.SetMaxVoices(2);
  AudioSource* music = world.CreateObject("Music")->AddComponent<AudioSource>();
  music->SetPriority(0);
  source->SetPriority(128);
  EXPECT_EQ(AudioSource().Priority(), 128);
  source->PlayOneShot(step);
  source->PlayOneShot(step);
  music->clip = win;
  music->Play();
  std::vector<bool> audible;
  for (const auto& [id, voice] : backend.Voices()) audible.push_back(voice.audible);
  // Voices are listed in the order they started: step, step, music. With room for two, the music
  // at priority 0 comes first, and of the two equal steps the earlier one is kept.
  EXPECT_EQ(audible, (std::vector<bool>{true, false, true})) << "the later step gives way to the music";
  Frames(2);  // the steps end
  EXPECT_TRUE(backend.Voices().begin()->second.audible);
  // Above the range, so it is cut to the highest value, 256.
  source->SetPriority(300);
  EXPECT_EQ(source->Priority(), 256);
}

}  // namespace

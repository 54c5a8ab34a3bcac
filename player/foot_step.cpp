/*
 * Plays one sound per foot contact through an audio source that Start creates on a child object.
 * The two foot operations differ only in the clip they hand to Play.
 */
#include "player/foot_step.h"

#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "player/player_messages.h"

namespace game {

namespace {
constexpr const char* kSoundObject = "FootStepSound";
}  // namespace

void FootStep::Start() {
  engine::GameObject* holder = world().CreateObject(kSoundObject, &gameObject());
  engine::AudioSource* source = holder->AddComponent<engine::AudioSource>();
  // The volume is copied to the source once, here; a later change to the field does not reach it.
  source->SetVolume(volume);
  Source = source;
}

void FootStep::RightFoot() { Play(RightFootClip); }

void FootStep::LeftFoot() { Play(LeftFootClip); }

void FootStep::Play(const engine::AudioClipRef& clip) {
  // A foot without a clip is silent, and so is a step that comes before Start has made the source.
  if (clip.Empty()) return;
  if (engine::AudioSource* source = Source.Get()) source->PlayOneShot(clip);
}

void FootStep::Describe(engine::TypeBuilder<FootStep>& t) {
  t.Field("volume", &FootStep::volume).Range(0, 1);
  t.Field("RightFootClip", &FootStep::RightFootClip);
  t.Field("LeftFootClip", &FootStep::LeftFootClip);
  t.Operation(kRightFoot, &FootStep::RightFoot);
  t.Operation(kLeftFoot, &FootStep::LeftFoot);
}

ENGINE_REGISTER(FootStep);

}  // namespace game

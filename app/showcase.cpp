#include "app/showcase.h"

#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace app {

ENGINE_REGISTER_RECORD(ShowcaseFloat);
ENGINE_REGISTER(ShowcaseDriver);

void ShowcaseDriver::Update() {
  auto* animator = gameObject().GetComponent<engine::Animator>();
  if (!animator) return;
  // 1. Start over when the time is up; 2. hold the parameters; 3. stop at the pause point.
  elapsed_ += world().clock().DeltaTime();
  if (RestartEvery > 0 && elapsed_ >= RestartEvery) {
    elapsed_ = 0;
    animator->Rebind();
  }
  for (const ShowcaseFloat& f : Floats) animator->SetFloat(f.Name, f.Value);
  for (const std::string& b : Bools) animator->SetBool(b, true);
  if (PauseAt > 0 && animator->Speed() != 0) {
    engine::AnimStateInfo playing = animator->GetCurrentStateInfo(0);
    if (playing.normalizedTime >= PauseAt) {
      animator->Play(playing.name, 0, PauseAt);  // exactly there, however long the frame was
      animator->SetSpeed(0);
    }
  }
}

}  // namespace app

#include "player/button_cooldown.h"

#include "platform/time/routine.h"

namespace game {

namespace {
engine::Routine GiveBack(float seconds, engine::Ref<engine::Button> button) {
  co_await engine::WaitForSeconds(seconds);
  if (engine::Button* b = button.Get()) b->SetInteractable(true);
}
}  // namespace

void StartButtonCooldown(engine::Behaviour& requester, float seconds, engine::Ref<engine::Button> button) {
  requester.StartRoutine(GiveBack(seconds, button));
}

}  // namespace game

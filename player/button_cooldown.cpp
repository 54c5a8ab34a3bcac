#include "player/button_cooldown.h"

#include "platform/time/routine.h"
#include "player/handler.h"

namespace game {

namespace {
engine::Routine GiveBack(float seconds, engine::Ref<engine::Button> button) {
  co_await engine::WaitForSeconds(seconds);
  if (engine::Button* b = button.Get()) b->SetInteractable(true);
}
}  // namespace

// On the form handler when there is one, so that it ends even if the requester is switched away.
void StartButtonCooldown(engine::Behaviour& requester, float seconds, engine::Ref<engine::Button> button) {
  Handler* handler = Handler::Instance.Get();
  if (handler && handler->IsActiveAndEnabled()) {
    handler->StartRoutine(handler->wait(seconds, button));
    return;
  }
  requester.StartRoutine(GiveBack(seconds, button));
}

}  // namespace game

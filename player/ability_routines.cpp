// The attack routines the robot's and the lizard's buttons start on the handler: they run to
// their end even when the form that started them is switched away meanwhile.
#include "platform/scene/world.h"
#include "player/handler.h"
#include "player/lizard_controller.h"

namespace game {

namespace {
constexpr float kAttackLockSeconds = 1.5f;

void MakeInteractable(const engine::Ref<engine::Button>& button) {
  if (engine::Button* b = button.Get()) b->SetInteractable(true);
}
}  // namespace

engine::Routine Handler::wait(float TimeToActivateButtons, engine::Ref<engine::Button> ActiaveButton) {
  co_await engine::WaitForSeconds(TimeToActivateButtons);
  MakeInteractable(ActiaveButton);
}

engine::Routine Handler::ActivateButton(float AnimWait, engine::Ref<engine::GameObject> Prefab,
                                        engine::Ref<engine::GameObject> Point, float ButtonActivateTime,
                                        engine::Ref<engine::Button> FireAttack) {
  co_await engine::WaitForSeconds(AnimWait);
  // The effect is left in the world; it removes itself.
  if (Prefab && Point)
    world().Instantiate(*Prefab, Point->transform().Position(), Point->transform().Rotation());
  co_await engine::WaitForSeconds(ButtonActivateTime);
  MakeInteractable(FireAttack);
}

engine::Routine Handler::ActivateClawsButton(float ClawsAnimWait, engine::Ref<engine::Collider> Col,
                                             float ButtonActivateTime, engine::Ref<engine::Button> ClawsAttackButton) {
  co_await engine::WaitForSeconds(ClawsAnimWait);
  if (Col) Col->SetEnabled(true);
  co_await engine::WaitForSeconds(ButtonActivateTime);
  MakeInteractable(ClawsAttackButton);
}

// The first one to end clears both attack flags.
engine::Routine Handler::BoolCheck() {
  co_await engine::WaitForSeconds(kAttackLockSeconds);
  if (LizardController* lizard = _LizardController.Get()) {
    lizard->FireAttacking = false;
    lizard->ClawsAttacking = false;
  }
}

}  // namespace game

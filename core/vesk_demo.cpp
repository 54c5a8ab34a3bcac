/*
 * Passes scene calls on to the GameManager singleton: Describe ties each message name to a method,
 * and the method forwards the call, so the component holds no state of its own.
 */
#include "core/vesk_demo.h"

#include "core/core_messages.h"
#include "core/game_manager.h"
#include "platform/scene/register.h"

namespace game {

void VeskDemo::TaskComplete() { GameManager::Instance().TaskComplete(); }
void VeskDemo::GameLoose(int index) { GameManager::Instance().GameLoose(index); }
void VeskDemo::PauseTimer() { GameManager::Instance().PauseTimer(); }
void VeskDemo::ResumeTimer() { GameManager::Instance().ResumeTimer(); }
// The second argument is fixed here, so a binding supplies just the slot index.
void VeskDemo::SwitchPlayer(int index) { GameManager::Instance().SwitchPlayer(index, true); }

void VeskDemo::Describe(engine::TypeBuilder<VeskDemo>& t) {
  t.Operation(kTaskComplete, &VeskDemo::TaskComplete);
  t.Operation(kGameLoose, &VeskDemo::GameLoose);
  t.Operation(kPauseTimer, &VeskDemo::PauseTimer);
  t.Operation(kResumeTimer, &VeskDemo::ResumeTimer);
  t.Operation(kSwitchPlayer, &VeskDemo::SwitchPlayer);
}

ENGINE_REGISTER(VeskDemo);

}  // namespace game

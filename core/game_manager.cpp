#include "core/game_manager.h"
#include "platform/core/run_state.h"

#include "core/core_messages.h"
#include "core/level_controller.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace game {

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

void GameManager::ResetForTesting() { Instance() = GameManager(); }

ILevelController* GameManager::FindLevelController(std::string_view operation) {
  engine::World* world = engine::World::CurrentOrNull();
  engine::GameObject* tagged = world ? world->FindWithTag(kGameControllerTag) : nullptr;
  ILevelController* controller = tagged ? tagged->GetComponent<ILevelController>() : nullptr;
  if (!controller)
    engine::Log::Warning("GameManager." + std::string(operation) + ": no level controller on an object tagged \"" +
                         kGameControllerTag + "\", the call is ignored");
  return controller;
}

// 1. Find the level controller. 2. One objective fewer, never below 0. 3. Let the controller
// show the next objective or end the level.
void GameManager::TaskComplete() {
  ILevelController* controller = FindLevelController(kTaskComplete);
  if (!controller) return;
  if (Objectives > 0) --Objectives;
  controller->OnLevelCheck(0);
}

// 1. A level is lost only once. 2. Find the level controller. 3. Mark the level lost and let the
// controller show the game-over reason.
void GameManager::GameLoose(int reasonIndex) {
  if (GameStatus == kLoose) {
    engine::Log::Warning("Game loose being called multiple times !");
    return;
  }
  ILevelController* controller = FindLevelController(kGameLoose);
  if (!controller) return;
  GameStatus = std::string(kLoose);
  controller->OnLevelCheck(reasonIndex);
}

void GameManager::SwitchPlayer(int index, bool active) {
  if (ILevelController* controller = FindLevelController(kSwitchPlayer)) controller->SwitchPlayer(index, active);
}

void GameManager::PauseTimer() {
  if (ILevelController* controller = FindLevelController(kPauseTimer)) controller->SetTimerPaused(true);
}

void GameManager::ResumeTimer() {
  if (ILevelController* controller = FindLevelController(kResumeTimer)) controller->SetTimerPaused(false);
}

void GameManager::UpdateInventory() {}

ENGINE_RUN_STATE(GameState, [] { GameManager::ResetForTesting(); });

}  // namespace game

/*
 * Performs the run's one-time setup, setting the flag only after the record was created and
 * LoadProgress has returned.
 */
#include "core/initialize_game.h"

#include "core/game_manager.h"
#include "core/save_data.h"
#include "core/vesk_save_load.h"

namespace game {

bool InitializeGame() {
  GameManager& game = GameManager::Instance();
  if (game.Initialized) return false;
  SaveData::StartNew();
  Vesk_SaveLoad::LoadProgress();
  game.Initialized = true;
  return true;
}

}  // namespace game

// Character slots: one active character with its controls shown; the others' controls hidden.
#include <string>

#include "level/scene_switches.h"
#include "level/vesk_game_controller.h"
#include "platform/core/log.h"

namespace game {

void Vesk_GameController::SwitchPlayer(int PlayerIndex, bool isActive) {
  // 1. An index outside the player list is refused.
  if (PlayerIndex < 0 || PlayerIndex >= static_cast<int>(Players.size())) {
    engine::Log::Error("Player at index-> " + std::to_string(PlayerIndex) + " does not exist !");
    return;
  }
  // 2. The previous character, deactivated or left as it is.
  if (PlayerMain) DeactivatePlayer(currentPlayer, isActive);
  // 3.-5. The new player becomes current, its controls are switched in and it is activated.
  currentPlayer = PlayerIndex;
  SwitchControls();
  ActivatePlayer(currentPlayer);
}

void Vesk_GameController::DeactivatePlayer(int /*PlayerIndex*/, bool isActive) {
  if (isActive) SetActive(PlayerMain, false);
}

void Vesk_GameController::SwitchControls() {
  for (size_t i = 0; i < Players.size(); ++i) {
    const Player_Attributes& slot = Players[i];
    const bool current = static_cast<int>(i) == currentPlayer;
    if (current) SetActive(slot.PlayerObject, true);
    ShowControls(slot, current);
  }
}

void Vesk_GameController::ActivatePlayer(int PlayerIndex) {
  if (PlayerIndex < 0 || PlayerIndex >= static_cast<int>(Players.size())) return;
  PlayerMain = Players[static_cast<size_t>(PlayerIndex)].PlayerObject;
  SetActive(PlayerMain, true);
}

}  // namespace game

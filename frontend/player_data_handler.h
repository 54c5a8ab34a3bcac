#pragma once
// The roster reconciliation: the characters of the selection scene against the lock states
// saved in the progress record, so that characters added or removed by an update are handled
// and bought characters stay unlocked. Saved entries keep their order and added characters go
// to the end; a saved lock state reaches the roster character of the same name, wherever either
// stands.
#include <string>
#include <vector>

#include "core/save_data.h"
#include "frontend/player_selection_records.h"

namespace game {

// The saved entry of the character named `name`, or null when none is saved under it.
PlayerStats* SavedEntry(std::vector<PlayerStats>& saved, const std::string& name);

class PlayerDataHandler {
 public:
  PlayerDataHandler() = delete;

  // The roster with `Locked` updated from the saved list; the saved list is updated and saved.
  static std::vector<PlayerAttributes> CheckSaveDataPlayers(std::vector<PlayerAttributes> Players);
  // Copies of the entries of `Big` whose names are in no entry of `Small`, in `Big`'s order.
  static std::vector<PlayerStats> giveUnique(const std::vector<PlayerStats>& Small, const std::vector<PlayerStats>& Big);
};

}  // namespace game

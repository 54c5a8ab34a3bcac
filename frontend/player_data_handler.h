#pragma once
// The roster reconciliation: the characters of the selection scene against the lock states
// saved in the progress record, so that characters added or removed by an update are handled
// and bought characters stay unlocked. The alignment is positional: saved entries keep their
// order, added characters go to the end, and a saved lock state reaches a roster entry only
// when the saved entry at the same position has the same name.
#include <vector>

#include "core/save_data.h"
#include "frontend/player_selection_records.h"

namespace game {

class PlayerDataHandler {
 public:
  PlayerDataHandler() = delete;

  // The roster with `Locked` updated from the saved list; the saved list is updated and saved.
  static std::vector<PlayerAttributes> CheckSaveDataPlayers(std::vector<PlayerAttributes> Players);
  // Copies of the entries of `Big` whose names are in no entry of `Small`, in `Big`'s order.
  static std::vector<PlayerStats> giveUnique(const std::vector<PlayerStats>& Small, const std::vector<PlayerStats>& Big);
};

}  // namespace game

/*
 * Owns the current progress record through one function-local static pointer shared by creation,
 * lookup and reset.
 */
#include "core/save_data.h"
#include "platform/core/run_state.h"

#include <utility>

namespace game {

SaveData::SaveData(int level, int coins, std::vector<PlayerStats> players)
    : Level(level), Coins(coins), Players(std::move(players)) {}

std::unique_ptr<SaveData>& SaveData::Current() {
  static std::unique_ptr<SaveData> current;
  return current;
}

SaveData* SaveData::Instance() { return Current().get(); }

SaveData& SaveData::StartNew() {
  // Destroys the previous record, so pointers and references obtained from it earlier must not be
  // used afterwards.
  Current() = std::make_unique<SaveData>();
  return *Current();
}

void SaveData::ResetForTesting() { Current().reset(); }

ENGINE_RUN_STATE(ProgressRecord, [] { SaveData::ResetForTesting(); });

}  // namespace game

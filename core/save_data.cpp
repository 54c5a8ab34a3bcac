#include "core/save_data.h"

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
  Current() = std::make_unique<SaveData>();
  return *Current();
}

void SaveData::ResetForTesting() { Current().reset(); }

}  // namespace game

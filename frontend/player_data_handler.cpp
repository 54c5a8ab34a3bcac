#include "frontend/player_data_handler.h"

#include <algorithm>

#include "core/vesk_save_load.h"

namespace game {

namespace {

std::vector<PlayerStats> EntriesOf(const std::vector<PlayerAttributes>& roster) {
  std::vector<PlayerStats> entries;
  for (const PlayerAttributes& p : roster) entries.push_back({p.Name, p.Locked});
  return entries;
}

bool HasName(const std::vector<PlayerStats>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const PlayerStats& s) { return s.Name == name; });
}

}  // namespace

PlayerStats* SavedEntry(std::vector<PlayerStats>& saved, const std::string& name) {
  auto it = std::find_if(saved.begin(), saved.end(), [&](const PlayerStats& s) { return s.Name == name; });
  return it == saved.end() ? nullptr : &*it;
}

std::vector<PlayerStats> PlayerDataHandler::giveUnique(const std::vector<PlayerStats>& Small,
                                                       const std::vector<PlayerStats>& Big) {
  std::vector<PlayerStats> unique;
  for (const PlayerStats& entry : Big)
    if (!HasName(Small, entry.Name)) unique.push_back(entry);
  return unique;
}

std::vector<PlayerAttributes> PlayerDataHandler::CheckSaveDataPlayers(std::vector<PlayerAttributes> Players) {
  SaveData* record = SaveData::Instance();
  if (!record) return Players;
  std::vector<PlayerStats>& saved = record->Players;
  const size_t rosterSize = Players.size();
  if (saved.empty()) {
    // 1. First start, or after a reset.
    saved = EntriesOf(Players);
  } else if (saved.size() < rosterSize) {
    // 2. Characters were added: the new names go to the end with their editor lock state.
    for (const PlayerStats& added : giveUnique(saved, EntriesOf(Players))) saved.push_back(added);
  } else if (saved.size() > rosterSize) {
    // 3. Characters were removed: every saved entry with a name no longer in the roster goes.
    for (const PlayerStats& removed : giveUnique(EntriesOf(Players), saved))
      std::erase_if(saved, [&](const PlayerStats& s) { return s.Name == removed.Name; });
  }
  // 4. The same number of entries: the saved list stays as it is.
  // 5. Saved.
  Vesk_SaveLoad::SaveProgress();
  // 6. By name: each character takes the lock state saved under its name, wherever it stands.
  for (PlayerAttributes& player : Players)
    if (const PlayerStats* entry = SavedEntry(saved, player.Name)) player.Locked = entry->Lock;
  // 7. The roster with its lock states.
  return Players;
}

}  // namespace game

#pragma once
// The player's progress: the highest unlocked level, the coins, which characters are still
// locked and the store items waiting for the next level. One current record lives in memory; Vesk_SaveLoad writes it to the save file and reads
// it back. Whoever changes it calls Vesk_SaveLoad::SaveProgress() right after.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One character's saved state, keyed by its roster name.
struct PlayerStats {
  std::string Name;
  bool Lock = true;
  bool operator==(const PlayerStats&) const = default;
};

class SaveData {
 public:
  SaveData() = default;
  // A record with these values and no digest (the copy that is digested).
  SaveData(int level, int coins, std::vector<PlayerStats> players);

  // The current record; null until the first-start initialisation of the run created one.
  static SaveData* Instance();
  // Replaces the current record with a new one holding the defaults, and returns it.
  static SaveData& StartNew();
  // Tests only: no current record, as at the start of a run.
  static void ResetForTesting();

  // Fields in the order of the save file's members.
  int Level = 1;  // highest unlocked level, 1-based
  int Coins = 0;
  std::vector<PlayerStats> Players;  // in roster order
  // Store items bought and not yet used, by item key ("Shield", "Boost"); a key with none is
  // left out.
  std::map<std::string, int> Items;
  std::optional<std::string> hashOfSaveData;  // digest written by the last save; none before

 private:
  static std::unique_ptr<SaveData>& Current();
};

}  // namespace game

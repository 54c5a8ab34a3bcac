// The save file as a player's disk might hold it: read it over a record, and when it reads,
// check its digest the way a load does and write it back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/save_data.h"
#include "core/save_file_format.h"
#include "core/vesk_save_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::SaveData record;
  std::string problem;
  if (game::ReadSaveDataText(text, record, &problem) != game::SaveTextResult::Read) return 0;
  const std::string digest = game::Vesk_SaveLoad::HashGenerator(
      game::SaveDataText(game::SaveData(record.Level, record.Coins, record.Players)));
  game::SaveData again;
  if (game::ReadSaveDataText(game::SaveDataText(record), again) != game::SaveTextResult::Read) __builtin_trap();
  return digest.size() == 64 ? 0 : -1;
}

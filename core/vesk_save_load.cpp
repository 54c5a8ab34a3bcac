#include "core/vesk_save_load.h"

#include "core/save_file_format.h"
#include "platform/core/log.h"
#include "platform/core/sha256.h"
#include "platform/storage/data_folder.h"

namespace game {
namespace {

using engine::DataFolder;
using engine::Log;

// The current record; a default one if the run has none yet.
SaveData& CurrentRecord() {
  SaveData* record = SaveData::Instance();
  return record ? *record : SaveData::StartNew();
}

// A name beside the save file that is not taken yet: "SavedGame.json.corrupt", then
// "SavedGame.json.corrupt-2", ... so an older kept file is never replaced.
std::string FreeCorruptPath(const std::string& savePath) {
  std::string path = savePath + ".corrupt";
  for (int n = 2; DataFolder::Exists(path); ++n) path = savePath + ".corrupt-" + std::to_string(n);
  return path;
}

}  // namespace

std::string Vesk_SaveLoad::GetSavePath() { return DataFolder::FilePath(kFileName); }

SaveData Vesk_SaveLoad::SaveObjectCreator() {
  const SaveData* record = SaveData::Instance();
  if (!record) return SaveData();
  return SaveData(record->Level, record->Coins, record->Players);
}

std::string Vesk_SaveLoad::SaveObjectJSON() { return SaveDataText(SaveObjectCreator()); }

std::string Vesk_SaveLoad::HashGenerator(const std::string& saveContent) { return engine::Sha256Hex(saveContent); }

// 1. Digest the record's values. 2. Keep the digest in the record. 3. Write the record, digest
// included, over the old file.
bool Vesk_SaveLoad::SaveProgress() {
  SaveData* record = SaveData::Instance();
  if (!record) {
    Log::Error("Cannot save the progress: no progress record has been loaded yet");
    return false;
  }
  record->hashOfSaveData = HashGenerator(SaveObjectJSON());
  return DataFolder::WriteText(GetSavePath(), SaveDataText(*record));
}

// 1. Without a file: a new game, whose defaults become the first file.
// 2. Read the file over the current record.
// 3. Not JSON: keep the file under another name and start anew. A member of the wrong type, or
//    values that do not match the digest: the file was edited, start anew.
// 4. Report the load.
void Vesk_SaveLoad::LoadProgress() {
  const std::string path = GetSavePath();
  SaveData& record = CurrentRecord();
  if (!DataFolder::Exists(path)) {
    Log::Info("New Game Creation Successful --> " + path);
    SaveProgress();
    return;
  }
  std::optional<std::string> text = DataFolder::ReadText(path);
  if (!text) {
    Log::Warning("The save file \"" + path + "\" cannot be read; playing with new progress, the file is left as it is");
    return;
  }
  std::string problem;
  switch (ReadSaveDataText(*text, record, &problem)) {
    case SaveTextResult::NotJson:
      if (!ResetUnreadableProgress(*text, problem)) return;
      break;
    case SaveTextResult::WrongType:
      ResetModifiedProgress();
      break;
    case SaveTextResult::Read:
      if (HashGenerator(SaveObjectJSON()) != record.hashOfSaveData) ResetModifiedProgress();
      break;
  }
  Log::Info("Game Load Successful --> " + path);
}

void Vesk_SaveLoad::DeleteProgress() { DataFolder::Delete(GetSavePath()); }

void Vesk_SaveLoad::ResetModifiedProgress() {
  SaveData::StartNew();
  DeleteProgress();
  SaveProgress();
  Log::Warning("Save file modification detected, Resetting your progress !");
}

// The unreadable text is kept beside the save file before the defaults replace it. If it
// cannot be kept, the file stays untouched, the run goes on with the defaults in memory and
// false is returned.
bool Vesk_SaveLoad::ResetUnreadableProgress(const std::string& text, const std::string& problem) {
  const std::string path = GetSavePath();
  const std::string kept = FreeCorruptPath(path);
  SaveData::StartNew();
  if (!DataFolder::WriteText(kept, text)) {
    Log::Warning("The save file \"" + path + "\" is not valid JSON (" + problem + ") and could not be kept as \"" + kept +
                 "\"; it is left as it is and the game starts with new progress");
    return false;
  }
  Log::Warning("The save file \"" + path + "\" is not valid JSON (" + problem + "); kept it as \"" + kept +
               "\" and started new progress");
  DeleteProgress();
  SaveProgress();
  return true;
}

}  // namespace game

#include "core/vesk_save_load.h"
#include "platform/core/run_state.h"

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

// Set while the record in memory did not come from the file on disk (it could not be read, or
// a broken file could not be kept aside): that file holds progress a save must not replace.
struct KeptFile {
  bool kept = false;
  bool warned = false;
};
KeptFile& TheKeptFile() {
  static KeptFile file;
  return file;
}

void KeepFileOnDisk() { TheKeptFile() = {true, false}; }

}  // namespace

bool Vesk_SaveLoad::MayReplaceFile() {
  KeptFile& file = TheKeptFile();
  if (!file.kept) return true;
  if (!file.warned)
    Log::Warning("Progress is not saved in this run: the save file \"" + GetSavePath() +
                 "\" could not be read and is kept as it is");
  file.warned = true;
  return false;
}

void Vesk_SaveLoad::ResetForTesting() { TheKeptFile() = {}; }

std::string Vesk_SaveLoad::GetSavePath() { return DataFolder::FilePath(kFileName); }

SaveData Vesk_SaveLoad::SaveObjectCreator() {
  const SaveData* record = SaveData::Instance();
  if (!record) return SaveData();
  SaveData copy(record->Level, record->Coins, record->Players);
  copy.Items = record->Items;
  return copy;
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
  if (!MayReplaceFile()) return false;
  return DataFolder::WriteText(GetSavePath(), SaveDataText(*record));
}

// 1. Without a file: a new game, whose defaults become the first file.
// 2. Something that is not a regular file, or a file that cannot be read: play with new
//    progress and keep the file; this run's saves write nothing over it.
// 3. A file too large to be a save: kept aside unread, and the game starts anew.
// 4. Read the file over the current record.
// 5. Not one JSON object: keep the file under another name and start anew. A member of the
//    wrong type or out of its range, or values that do not match the digest: the file was
//    edited, start anew.
// 6. Report the load.
void Vesk_SaveLoad::LoadProgress() {
  const std::string path = GetSavePath();
  SaveData& record = CurrentRecord();
  TheKeptFile() = {};
  if (!DataFolder::Exists(path)) {
    Log::Info("New Game Creation Successful --> " + path);
    SaveProgress();
    return;
  }
  std::optional<std::uintmax_t> size = DataFolder::RegularFileSize(path);
  std::optional<std::string> text;
  if (size && *size > kMaxFileBytes) {
    if (!ResetOversizedProgress(*size)) return;
    Log::Info("Game Load Successful --> " + path);
    return;
  }
  if (size) text = DataFolder::ReadText(path);
  if (!text) {
    KeepFileOnDisk();
    Log::Warning("The save file \"" + path + "\" cannot be read; playing with new progress, the file is left as it is");
    DataFolder::Notify(std::string(kFileName) + " cannot be read: progress is not saved in this run");
    return;
  }
  std::string problem;
  switch (ReadSaveDataText(*text, record, &problem)) {
    case SaveTextResult::NotJson:
      if (!ResetUnreadableProgress(problem)) return;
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

void Vesk_SaveLoad::DeleteProgress() {
  if (MayReplaceFile()) DataFolder::Delete(GetSavePath());
}

// The edited file is kept aside before the new one takes its place; when it cannot be, it
// stays as it is and this run saves nothing over it.
void Vesk_SaveLoad::ResetModifiedProgress() {
  SaveData::StartNew();
  Log::Warning("Save file modification detected, Resetting your progress !");
  const std::optional<std::string> kept = DataFolder::KeepAside(GetSavePath());
  if (!kept) {
    KeepFileOnDisk();
    return;
  }
  Log::Info("Kept the edited save file as \"" + *kept + "\"");
  SaveProgress();
}

// The unreadable text is kept beside the save file before the defaults replace it. If it
// cannot be kept, the file stays untouched, the run goes on with the defaults in memory and
// false is returned.
bool Vesk_SaveLoad::ResetUnreadableProgress(const std::string& problem) {
  const std::string path = GetSavePath();
  SaveData::StartNew();
  const std::optional<std::string> kept = DataFolder::KeepAside(path);
  if (!kept) {
    KeepFileOnDisk();
    Log::Warning("The save file \"" + path + "\" is not valid JSON (" + problem + ") and could not be kept as \"" + path +
                 ".corrupt\"; it is left as it is and the game starts with new progress");
    return false;
  }
  Log::Warning("The save file \"" + path + "\" is not valid JSON (" + problem + "); kept it as \"" + *kept +
               "\" and started new progress");
  SaveProgress();
  return true;
}

// Moved aside whole, without reading it: a save that large is not one the game wrote.
bool Vesk_SaveLoad::ResetOversizedProgress(std::uintmax_t size) {
  const std::string path = GetSavePath();
  SaveData::StartNew();
  const std::string what = "The save file \"" + path + "\" is " + std::to_string(size) +
                           " bytes, too large to be a save";
  const std::optional<std::string> kept = DataFolder::KeepAside(path);
  if (!kept) {
    KeepFileOnDisk();
    Log::Warning(what + ", and could not be kept as \"" + path +
                 ".corrupt\"; it is left as it is and the game starts with new progress");
    return false;
  }
  Log::Warning(what + "; kept it as \"" + *kept + "\" and started new progress");
  SaveProgress();
  return true;
}

ENGINE_RUN_STATE(SaveFile, [] { Vesk_SaveLoad::ResetForTesting(); });

}  // namespace game

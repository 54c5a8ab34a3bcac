#pragma once
// Writing, reading and deleting the save file "SavedGame.json" in the private data folder. The
// file carries a SHA-256 digest of its values; a file whose values no longer match it was
// edited, and the progress is reset. A file the game could not read is never replaced: the
// run plays with new progress and its saves leave that file as it is.
#include <cstdint>
#include <string>

#include "core/save_data.h"

namespace game {

class Vesk_SaveLoad {
 public:
  static constexpr const char* kFileName = "SavedGame.json";
  // A save file is a few hundred bytes; a larger one than this is refused unread and kept
  // aside like a broken one.
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

  // The data folder joined with "SavedGame.json".
  static std::string GetSavePath();
  // A copy of the current record's values, without a digest.
  static SaveData SaveObjectCreator();
  // The save-file text of that copy: what the digest is computed over.
  static std::string SaveObjectJSON();
  // SHA-256 of the text, 64 lower-case hexadecimal digits.
  static std::string HashGenerator(const std::string& saveContent);

  // Digests the current record and writes it, replacing the file in one step: after a crash
  // the file holds the old or the new progress. False (logged) when nothing was written.
  static bool SaveProgress();
  // Reads the file into the current record and verifies it; without a file, writes one.
  static void LoadProgress();
  // Deletes the file if there is one.
  static void DeleteProgress();

  // Forgets a file kept from an earlier load (tests start each run afresh).
  static void ResetForTesting();

 private:
  static void ResetModifiedProgress();
  static bool ResetUnreadableProgress(const std::string& problem);
  static bool ResetOversizedProgress(std::uintmax_t size);
  // False (with one warning per run) while the file on disk is not the loaded record's.
  static bool MayReplaceFile();
};

}  // namespace game

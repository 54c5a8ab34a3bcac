#pragma once
// The game's integer key-value preferences ("Bullets", "RateUs", ...). They live in memory
// and are written as JSON to "preferences.json" in the data folder by Save(), which the
// application also calls when it quits. The file is read at the first access of a run.
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  static int GetInt(std::string_view key, int default_value = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the preferences to their file (atomically) if anything changed since the last
  // save. Returns false, with the error logged, when the file could not be written.
  static bool Save();

  // Forgets the values in memory, unsaved changes included; the next access reads the file
  // again (for example after the data folder changed).
  static void Reload();

  // The preferences file: the data folder joined with "preferences.json".
  static std::string FilePath();
};

}  // namespace engine

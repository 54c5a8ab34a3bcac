#pragma once
// The game's private, persistent data folder (save file, preferences) and whole-file text
// access to it. Failures are logged as errors naming the file and the reason and reported by
// the return value; nothing here throws.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
 public:
  // The folder, created on first use (with any folder above it that is missing, each for the
  // player alone: 0700); a warning, once, when it can be written by every user. Chosen in this order: the override set by SetOverride
  // (the executable's --data-dir), the environment variable SHIFTBOT_DATA_DIR,
  // $XDG_DATA_HOME/shiftbot, ~/.local/share/shiftbot.
  static std::string Path();
  // Replaces the folder for the rest of the run; an empty path removes the override.
  static void SetOverride(std::string path);

  // `folder` joined with `name` ("dir" + "SavedGame.json" -> "dir/SavedGame.json").
  static std::string Join(std::string_view folder, std::string_view name);
  // Path() joined with `name`.
  static std::string FilePath(std::string_view name);

  // One running copy per folder: the first copy to start holds a lock (flock) on the folder
  // itself until it ends, and removes the temporary files a crash left behind. InUse when
  // another running copy holds it. SavesOff when the folder cannot be created, opened or
  // written: the run plays on with saves off (WriteText, Delete and KeepAside write nothing), and
  // a notice for the player says so.
  enum class Claim { Claimed, InUse, SavesOff };
  static Claim ClaimForThisRun();
  // Lets go of the lock (tests).
  static void ReleaseClaim();
  // Whether this run writes nothing in the folder (see Claim::SavesOff).
  static bool SavesOff();

  static bool Exists(const std::string& path);
  // The size of the regular file at `path` (through symbolic links); std::nullopt when there
  // is none or it is something else (a folder, a FIFO).
  static std::optional<std::uintmax_t> RegularFileSize(const std::string& path);
  // Renames the file in one step; false (logged) when that fails.
  static bool Rename(const std::string& from, const std::string& to);
  // The whole file, or std::nullopt (logged) when it is missing or cannot be read.
  static std::optional<std::string> ReadText(const std::string& path);
  // Replaces the whole file atomically: after a crash or a failed write the file holds either
  // the old or the new text, and no temporary file is left behind.
  static bool WriteText(const std::string& path, const std::string& text);
  // Deletes the file; a file that does not exist counts as deleted.
  static bool Delete(const std::string& path);

  // Before the game replaces a file it cannot use (damaged, edited, too large, unreadable), the
  // file is moved aside whole: it becomes "NAME.corrupt", the one kept before it
  // "NAME.corrupt-2", and so on up to kKeptCopies; the oldest beyond that goes. A notice for
  // the player says so. Returns the name the file now has; std::nullopt (logged) when it could
  // not be moved, and then nothing may be written over it.
  static constexpr int kKeptCopies = 3;
  static std::optional<std::string> KeepAside(const std::string& path);

  // One-line notices for the player about the files in the folder (a file kept aside, saves
  // off), in the order they came, each once; the main menu shows them.
  static void Notify(const std::string& line);
  static const std::vector<std::string>& Notices();

  // Test hook: the next WriteText fails after writing this many bytes of its temporary file.
  static void FailNextWriteAfter(std::size_t bytes);
};

}  // namespace engine

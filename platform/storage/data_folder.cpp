#include "platform/storage/data_folder.h"
#include "platform/core/run_state.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/file_io.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string& Override() {
  static std::string path;
  return path;
}

std::string Env(const char* name) {
  // An unset variable and an empty one give the same result, so callers need only test for empty.
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  // Without HOME the user database is asked; if that has no entry either, the current directory
  // serves.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

// Set when this run writes nothing in the folder: why.
std::optional<std::string>& SavesOffReason() {
  static std::optional<std::string> reason;
  return reason;
}

// The descriptor of this run's lock file; -1 while the folder is not claimed.
int& LockDescriptor() {
  static int fd = -1;
  return fd;
}

// The links out of the folder already reported in this run.
std::set<std::string>& WarnedLinks() {
  static std::set<std::string> paths;
  return paths;
}

std::string ChooseFolder() {
  if (!Override().empty()) return Override();
  if (std::string dir = Env("SHIFTBOT_DATA_DIR"); !dir.empty()) return dir;
  // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
    return (fs::path(xdg) / "shiftbot").string();
  return (fs::path(HomeFolder()) / ".local" / "share" / "shiftbot").string();
}

}  // namespace

namespace {

// Creates `folder` and every folder above it that is missing, each one for the player alone
// (0700, whatever the umask lets through). 0 or the errno of the failure.
int CreatePrivateFolders(const fs::path& folder) {
  std::error_code error;
  if (folder.empty() || fs::is_directory(folder, error)) return 0;
  const fs::path parent = folder.parent_path();
  if (parent != folder)
    if (int e = CreatePrivateFolders(parent)) return e;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  return 0;
}

// The folders already found writable by other users in this run (each is reported once).
std::set<std::string>& WarnedFolders() {
  static std::set<std::string> folders;
  return folders;
}

}  // namespace

// Saves off for the rest of the run, said once in the log and to the player.
static DataFolder::Claim TurnSavesOff(const std::string& folder, const std::string& why) {
  SavesOffReason() = why;
  Log::Warning("The data folder \"" + folder + "\" " + why + "; playing with saves off");
  DataFolder::Notify("Saves are off: the data folder " + why.substr(0, why.find(':')));
  return DataFolder::Claim::SavesOff;
}

std::string DataFolder::Path() {
  std::string folder = ChooseFolder();
  if (int e = CreatePrivateFolders(folder)) {
    Log::Error("Cannot create the data folder \"" + folder + "\": " + std::strerror(e));
    return folder;
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0 && (info.st_mode & S_IWOTH) && WarnedFolders().insert(folder).second)
    Log::Warning("The data folder \"" + folder +
                 "\" can be written by every user of this computer, who could change or replace the progress in it");
  return folder;
}

void DataFolder::SetOverride(std::string path) { Override() = std::move(path); }

std::string DataFolder::Join(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  // An absolute name replaces the folder: "dir" joined with "/a/b" gives "/a/b".
  return (fs::path(folder) / fs::path(name)).string();
}

std::string DataFolder::FilePath(std::string_view name) { return Join(Path(), name); }

// 1. Open the folder itself. 2. Take the lock on it without waiting: another copy holding it
// means the folder is in use. 3. Clear what a crashed run left. The lock lasts as long as the
// process: the descriptor stays open and the kernel lets go when the process ends. A lock on the
// folder, unlike one on a file in it, cannot be taken away by deleting something.
DataFolder::Claim DataFolder::ClaimForThisRun() {
  if (LockDescriptor() >= 0) return Claim::Claimed;
  if (SavesOffReason()) return Claim::SavesOff;
  const std::string folder = Path();
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return TurnSavesOff(folder, std::string("cannot be opened: ") + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    ::close(fd);
    if (reason == EWOULDBLOCK) return Claim::InUse;
    return TurnSavesOff(folder, std::string("cannot be locked: ") + std::strerror(reason));
  }
  LockDescriptor() = fd;
  // A folder this run may not write in (read-only, another user's) still gets the lock: no
  // second copy saves in it behind this one's back.
  if (::access(folder.c_str(), W_OK) != 0) return TurnSavesOff(folder, std::string("cannot be written: ") + std::strerror(errno));
  if (int removed = file_io::RemoveLeftoverTemporaries(folder))
    Log::Info("Removed " + std::to_string(removed) + " unfinished temporary file" + (removed == 1 ? "" : "s") +
              " from " + folder);
  return Claim::Claimed;
}

bool DataFolder::SavesOff() { return SavesOffReason().has_value(); }

void DataFolder::ReleaseClaim() {
  if (LockDescriptor() < 0) return;
  ::close(LockDescriptor());
  LockDescriptor() = -1;
}

std::optional<std::uintmax_t> DataFolder::RegularFileSize(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  // The file may vanish after the check above, so the size query has an error test of its own.
  std::uintmax_t size = fs::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

bool DataFolder::Rename(const std::string& from, const std::string& to) {
  // An existing file at the target is replaced.
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  Log::Error("Cannot rename the file \"" + from + "\" to \"" + to + "\": " + std::strerror(errno));
  return false;
}

bool DataFolder::Exists(const std::string& path) {
  std::error_code error;
  // An error while looking, such as a folder that may not be searched, also reads as false.
  return fs::exists(path, error);
}

std::optional<std::string> DataFolder::ReadText(const std::string& path) {
  std::string text, error;
  if (!file_io::ReadWholeFile(path, text, error)) {
    Log::Error("Cannot read the file \"" + path + "\": " + error);
    return std::nullopt;
  }
  return text;
}

bool DataFolder::WriteText(const std::string& path, const std::string& text) {
  if (SavesOff()) return false;
  std::string error, warning, redirected;
  if (!file_io::WriteFileAtomically(path, text, error, warning, &redirected)) {
    Log::Error("Cannot write the file \"" + path + "\": " + error);
    // A full disk, say: the player learns that this was not saved.
    const std::string name = fs::path(path).filename().string();
    Notify(name + " could not be saved: " + error.substr(error.rfind(": ") == std::string::npos ? 0 : error.rfind(": ") + 2));
    return false;
  }
  if (!redirected.empty() && WarnedLinks().insert(path).second)
    Log::Warning("The file \"" + path + "\" was a link to \"" + redirected +
                 "\" outside the data folder; wrote a file of its own in its place and left \"" + redirected +
                 "\" untouched");
  if (!warning.empty()) Log::Warning("Wrote the file \"" + path + "\" but " + warning);
  return true;
}

bool DataFolder::Delete(const std::string& path) {
  if (SavesOff()) return false;
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  Log::Error("Cannot delete the file \"" + path + "\": " + std::strerror(errno));
  return false;
}

// 1. Shift the copies kept before one place older, the oldest dropped. 2. Move the file to
// the newest place. 3. Tell the player.
std::optional<std::string> DataFolder::KeepAside(const std::string& path) {
  if (SavesOff()) return std::nullopt;
  const std::string kept = path + ".corrupt";
  auto place = [&](int n) { return n == 1 ? kept : kept + "-" + std::to_string(n); };
  for (int n = kKeptCopies - 1; n >= 1; --n) {
    std::error_code error;
    if (fs::symlink_status(place(n), error).type() == fs::file_type::not_found) continue;
    // A copy that cannot make way would be lost under the newer one.
    if (::rename(place(n).c_str(), place(n + 1).c_str()) != 0) {
      Log::Error("Cannot keep the file \"" + path + "\" aside: cannot move \"" + place(n) + "\" to \"" + place(n + 1) +
                 "\": " + std::strerror(errno));
      return std::nullopt;
    }
  }
  if (::rename(path.c_str(), kept.c_str()) != 0) {
    Log::Error("Cannot keep the file \"" + path + "\" as \"" + kept + "\": " + std::strerror(errno));
    return std::nullopt;
  }
  const std::string name = fs::path(path).filename().string();
  Notify(name + " could not be used: kept as " + name + ".corrupt");
  return kept;
}

namespace {
std::vector<std::string>& NoticeList() {
  static std::vector<std::string> notices;
  return notices;
}
}  // namespace

void DataFolder::Notify(const std::string& line) {
  for (const std::string& known : NoticeList())
    if (known == line) return;
  NoticeList().push_back(line);
}

const std::vector<std::string>& DataFolder::Notices() { return NoticeList(); }

void DataFolder::FailNextWriteAfter(std::size_t bytes) { file_io::FailNextWriteAfter(bytes); }

ENGINE_RUN_STATE(DataFolder, [] {
  DataFolder::SetOverride("");
  WarnedLinks().clear();
  WarnedFolders().clear();
  NoticeList().clear();
  SavesOffReason().reset();
});

}  // namespace engine

#include "platform/storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::file_io {
namespace {

std::optional<std::size_t>& FailAfter() {
  static std::optional<std::size_t> bytes;
  return bytes;
}

std::string Reason(int error_number) { return std::strerror(error_number); }

// Closes a descriptor once, whatever path the function leaves by.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Returns 0 or the errno of a failed close.
  int Close() {
    if (fd_ < 0) return 0;
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes every byte, retrying on interruption and short writes. Returns 0 or an errno.
int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

std::string FolderOf(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Crash testing (scripts/kill-test): SHIFTBOT_KILL_IN_WRITE="NAME:N:B" ends the process with
// SIGKILL in the middle of the Nth write of the file NAME in this run, once B of its bytes are
// written: what a kill or a power cut at that moment leaves behind.
std::optional<std::size_t> KillPoint(const std::string& name) {
  struct Point {
    std::string name;
    long nth = 0;
    std::size_t bytes = 0;
    long writes = 0;
  };
  static Point point = [] {
    Point p;
    const char* setting = std::getenv("SHIFTBOT_KILL_IN_WRITE");
    if (!setting) return p;
    const std::string text = setting;
    const std::size_t first = text.find(':'), second = text.find(':', first + 1);
    if (second == std::string::npos) return p;
    p.name = text.substr(0, first);
    p.nth = std::strtol(text.c_str() + first + 1, nullptr, 10);
    p.bytes = std::strtoul(text.c_str() + second + 1, nullptr, 10);
    return p;
  }();
  if (point.name.empty() || name != point.name || ++point.writes != point.nth) return std::nullopt;
  return point.bytes;
}

// Steps 1 and 2: the temporary file, fully written and flushed. Returns false with `error`
// set; the caller removes the temporary file.
bool WriteTemporary(int fd, const std::string& name, const std::string& text, std::string& error) {
  if (std::optional<std::size_t> kill = KillPoint(name)) {
    WriteAll(fd, text.data(), std::min(*kill, text.size()));
    ::kill(::getpid(), SIGKILL);
  }
  std::size_t size = text.size();
  std::optional<std::size_t> fail_after = FailAfter();
  FailAfter().reset();
  if (fail_after && *fail_after < size) size = *fail_after;
  if (int e = WriteAll(fd, text.data(), size)) {
    error = Reason(e);
    return false;
  }
  if (fail_after && *fail_after < text.size()) {
    error = "simulated write failure";
    return false;
  }
#ifndef __EMSCRIPTEN__
  // (In a browser the file stays in memory until the page copies the folder out after the
  // rename, step 4: a flush here would copy the half-made state.)
  if (::fsync(fd) != 0) {
    error = "cannot flush to disk: " + Reason(errno);
    return false;
  }
#endif
  return true;
}

}  // namespace

void FailNextWriteAfter(std::optional<std::size_t> bytes) { FailAfter() = bytes; }

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error, std::size_t max_bytes) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    error = Reason(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    error = Reason(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
    return false;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
    error = std::to_string(info.st_size) + " bytes, more than the " + std::to_string(max_bytes) + " it may have";
    return false;
  }
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  std::string text;
  char buffer[16384];
  while (true) {
    ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = Reason(errno);
      return false;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  out = std::move(text);
  return true;
}

// The file a chain of symbolic links ends at (the path itself when it is none). Renaming over
// a link would replace the link, not the file the player pointed it at.
std::string LinkTarget(const std::string& path) {
  std::filesystem::path target = path;
  std::error_code error;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, error); ++hops) {
    std::filesystem::path link = std::filesystem::read_symlink(target, error);
    if (error) break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target.string();
}

namespace {

// Whether `path` names something inside `folder` (below it, not the folder itself), both taken
// with every link and ".." resolved.
bool IsInside(const std::string& path, const std::string& folder) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  const std::filesystem::path file = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  const std::filesystem::path rel = file.lexically_relative(base);
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

}  // namespace

bool WriteFileAtomically(const std::string& requested_path, const std::string& text, std::string& error,
                         std::string& warning, std::string* redirected) {
  // A link is followed only while it stays in its own folder: a file elsewhere is no one's to
  // overwrite, and the rename over the link leaves it as it is.
  std::string path = LinkTarget(requested_path);
  if (path != requested_path && !IsInside(path, FolderOf(requested_path))) {
    std::error_code ignored;
    if (redirected) *redirected = std::filesystem::weakly_canonical(path, ignored).string();
    path = requested_path;
  }
  const std::string folder = FolderOf(path);
  const std::string name = std::filesystem::path(path).filename().string();
  if (name.empty()) {
    error = "not a file path";
    return false;
  }

  // 1-2. The temporary file sits in the target's folder so the rename cannot cross devices.
  std::string temp_path = folder + "/." + name + ".tmp-XXXXXX";
  Descriptor fd(::mkostemp(temp_path.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    error = "cannot create a temporary file in " + folder + ": " + Reason(errno);
    return false;
  }
  // The replacement keeps the mode the player gave the old file.
  struct stat old_info {};
  if (::lstat(path.c_str(), &old_info) == 0 && S_ISREG(old_info.st_mode)) ::fchmod(fd.get(), old_info.st_mode & 07777);
  bool written = WriteTemporary(fd.get(), name, text, error);
  if (int e = fd.Close(); written && e != 0) {
    error = "cannot close the temporary file: " + Reason(e);
    written = false;
  }
  if (!written) {
    ::unlink(temp_path.c_str());
    return false;
  }

  // 3. The rename swaps the whole file in one step.
  if (::rename(temp_path.c_str(), path.c_str()) != 0) {
    error = Reason(errno);
    ::unlink(temp_path.c_str());
    return false;
  }

  // 4. Flush the folder entry; the new content is already in place whatever happens here. In a
  // browser the files live in memory and the page copies the data folder to IndexedDB, all of it
  // in one transaction, so a reload leaves the old file or the new one there.
#ifdef __EMSCRIPTEN__
  EM_ASM({ if (Module.persistData) Module.persistData(); });
#else
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
    warning = "cannot flush the folder " + folder + " to disk: " + Reason(errno);
  }
#endif
  return true;
}

int RemoveLeftoverTemporaries(const std::string& folder) {
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const std::size_t tag = name.rfind(".tmp-");
    // ".NAME.tmp-" and the six characters mkostemp put in place of XXXXXX.
    if (name.size() < 2 || name[0] != '.' || tag == std::string::npos || tag == 0 || name.size() - tag != 11)
      continue;
    std::error_code ignored;
    if (entry.is_regular_file(ignored) && std::filesystem::remove(entry.path(), ignored)) ++removed;
  }
  return removed;
}

}  // namespace engine::file_io

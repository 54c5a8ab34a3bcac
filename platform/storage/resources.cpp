/*
 * Finds resource files under the content folder and returns them as text or as PNG bytes with the
 * picture's size. A load goes through FindFile, which checks the path and tries the endings in
 * order, then ReadResource, which reads the file; LoadPicture also checks the header. The chosen
 * folder is the one piece of state kept between calls, and the content folder is worked out again
 * at each lookup, so a change applies from the next load.
 */
#include "platform/storage/resources.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/file_io.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string& ChosenFolder() {
  static std::string folder;
  return folder;
}

// The error_code overload makes a failed lookup count as "no file" instead of throwing.
bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

fs::path ExecutableFolder() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : exe.parent_path();
}

// Checks the path and finds the first existing file among it and its extended forms.
// Returns the file, or std::nullopt (with a warning only for a refused path).
std::optional<std::string> FindFile(std::string_view path,
                                    const std::vector<std::string>& endings) {
  if (!Resources::IsSafePath(path)) {
    Log::Warning("Refused the resource path \"" + std::string(path) +
                 "\": it leaves the content folder");
    return std::nullopt;
  }
  const fs::path base = fs::path(Resources::ContentFolder()) / fs::path(path);
  for (const std::string& ending : endings) {
    fs::path candidate = base;
    // Appends to the name without a separator and without cutting an existing extension:
    // "Icons/v1.2" with ".png" gives "Icons/v1.2.png".
    candidate += ending;
    if (IsFile(candidate)) return candidate.string();
  }
  return std::nullopt;
}

std::optional<std::string> ReadResource(const std::string& file, std::size_t max_bytes = static_cast<std::size_t>(-1)) {
  std::string text, error;
  if (file_io::ReadWholeFile(file, text, error, max_bytes)) return text;
  Log::Error("Cannot read the resource file \"" + file + "\": " + error);
  return std::nullopt;
}

// The caller makes sure that four bytes exist from `at`. Bytes 00 00 01 2C give 300; the unsigned
// cast keeps a byte above 0x7F from being sign-extended over the higher ones.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A PNG file starts with its 8-byte signature and then the IHDR chunk: length 13, the type
// "IHDR", width and height as 4-byte big-endian numbers between 1 and 2^31 - 1.
bool ReadPngSize(const std::string& bytes, int& width, int& height) {
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                           '\r', '\n', 0x1A, '\n'};
  // 8 signature bytes plus a whole IHDR chunk (4 length, 4 type, 13 data, 4 checksum) make 33, so
  // the fixed offsets below stay in bounds.
  if (bytes.size() < 33) return false;
  for (std::size_t i = 0; i < kSignature.size(); ++i)
    if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return false;
  if (BigEndian32(bytes, 8) != 13 || bytes.compare(12, 4, "IHDR") != 0) return false;
  std::uint32_t w = BigEndian32(bytes, 16), h = BigEndian32(bytes, 20);
  if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

std::string Resources::ContentFolder() {
  if (!ChosenFolder().empty()) return ChosenFolder();
  if (const char* env = std::getenv("SHIFTBOT_CONTENT_DIR"); env && *env) return env;
  // Never the current directory: a folder that happens to hold a "content" folder must not
  // change what the game loads.
  return (ExecutableFolder() / "content").string();
}

void Resources::SetContentFolder(std::string path) { ChosenFolder() = std::move(path); }

bool Resources::IsSafePath(std::string_view path) {
  // Joining a path with an absolute one drops the left side, so a leading "/" would discard the
  // content folder.
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos)
    return false;
  // Whole components are compared: "a..b" passes, while "a/../b" is refused even though it would
  // end up inside.
  for (const fs::path& part : fs::path(path))
    if (part == "..") return false;
  return true;
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::size_t max_bytes) {
  std::optional<std::string> file = FindFile(path, {"", ".txt", ".xml", ".json"});
  if (!file) return std::nullopt;
  return ReadResource(*file, max_bytes);
}

bool Resources::Exists(std::string_view path) {
  // Checking first keeps FindFile from logging its warning for a refused path.
  return IsSafePath(path) && FindFile(path, {"", ".txt", ".xml", ".json"}).has_value();
}

std::optional<Picture> Resources::LoadPicture(std::string_view path) {
  std::optional<std::string> file = FindFile(path, {"", ".png"});
  if (!file) return std::nullopt;
  std::optional<std::string> bytes = ReadResource(*file);
  if (!bytes) return std::nullopt;
  Picture picture;
  if (!ReadPngSize(*bytes, picture.width, picture.height)) {
    Log::Warning("The resource file \"" + *file + "\" is not a PNG picture");
    return std::nullopt;
  }
  picture.path = *file;
  picture.bytes.assign(bytes->begin(), bytes->end());
  return picture;
}

}  // namespace engine

#pragma once
// Read-only game content (cross-promotion game lists, icons, ...) loaded by a resource path
// relative to the content folder, such as "CrossPromotion/Developers/Zumira". Resource paths
// come from content files, so a path that would leave the content folder is refused.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A PNG picture: its size is read from the header; the renderer decodes the bytes later.
struct Picture {
  std::string path;  // the file it was loaded from
  int width = 0;
  int height = 0;
  std::vector<unsigned char> bytes;  // the whole PNG file
};

class Resources {
 public:
  // The content folder: the one set by SetContentFolder, else the environment variable
  // SHIFTBOT_CONTENT_DIR, else the folder "content" next to the executable. The current
  // directory never counts.
  static std::string ContentFolder();
  // An empty path goes back to the default search.
  static void SetContentFolder(std::string path);

  // A text resource: the path as given, else with ".txt", ".xml" or ".json" appended.
  // std::nullopt when there is none (silently), or the path is refused or the file is larger
  // than `max_bytes` (logged, the file unread).
  static constexpr std::size_t kMaxTextBytes = 16 << 20;
  static std::optional<std::string> LoadText(std::string_view path, std::size_t max_bytes = kMaxTextBytes);
  // Whether LoadText would find a file for the path (nothing is read or logged).
  static bool Exists(std::string_view path);
  // A PNG picture: the path as given, else with ".png" appended. std::nullopt when there is
  // none (silently), or with a warning when the path is refused or the file is not a PNG.
  static std::optional<Picture> LoadPicture(std::string_view path);

  // Whether `path` is a relative path that stays inside the content folder (no "..", no
  // leading "/", no NUL character).
  static bool IsSafePath(std::string_view path);
};

}  // namespace engine

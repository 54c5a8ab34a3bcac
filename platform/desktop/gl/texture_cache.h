#pragma once
// Textures by resource path: a PNG picture from the content folder, decoded and uploaded on first
// use. A path that cannot be loaded draws white and is reported once.
#include "platform/desktop/gl/gl.h"

#include <string>
#include <unordered_map>

namespace engine::desktop {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of a resource path; the white texture for an empty or unusable path (reported
  // once when `warn`).
  GLuint Get(const std::string& path, bool warn = true);
  GLuint White();
  // Size of a loaded texture in pixels (0 x 0 for white or unknown).
  void Size(const std::string& path, int& width, int& height) const;

 private:
  struct Entry {
    GLuint id = 0;
    int width = 0, height = 0;
  };
  GLuint white_ = 0;
  std::unordered_map<std::string, Entry> textures_;
};

}  // namespace engine::desktop

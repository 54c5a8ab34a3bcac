/*
 * Maps resource paths to OpenGL textures, loading a picture when its path is first asked for. Get
 * leaves an entry for a failed path too, with the shared white texture and size 0 x 0, so it is
 * neither loaded nor reported again. Size only reads these entries and therefore knows a path only
 * after Get. The destructor deletes the textures and needs the context still alive.
 */
#include "platform/desktop/gl/texture_cache.h"

#include <stb_image.h>

#include "platform/core/log.h"
#include "platform/storage/resources.h"

namespace engine::desktop {
namespace {

GLuint Upload(const unsigned char* rgba, int width, int height) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The minifying filter below reads the smaller levels; without them the texture would be
  // incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

}  // namespace

TextureCache::~TextureCache() {
  // Failed paths share white_, which is therefore skipped here and deleted once at the end.
  for (auto& [path, entry] : textures_)
    if (entry.id && entry.id != white_) glDeleteTextures(1, &entry.id);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::White() {
  if (!white_) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white_ = Upload(pixel, 1, 1);
  }
  return white_;
}

GLuint TextureCache::Get(const std::string& path, bool warn) {
  if (path.empty()) return White();
  if (auto it = textures_.find(path); it != textures_.end()) return it->second.id;
  // 1. The picture's bytes from the content folder; 2. decoded to RGBA; 3. uploaded.
  Entry entry{White(), 0, 0};
  auto picture = Resources::LoadPicture(path);
  if (!picture) {
    if (warn) Log::Warning("Texture \"" + path + "\" not found; drawing it white");
  } else {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);  // OpenGL's rows run bottom to top
    // The last argument asks for four channels whatever the file holds, matching the GL_RGBA
    // upload.
    unsigned char* rgba = stbi_load_from_memory(picture->bytes.data(), int(picture->bytes.size()), &w, &h, &channels, 4);
    if (!rgba) {
      Log::Warning("Texture \"" + path + "\" cannot be decoded; drawing it white");
    } else {
      // Only a decoded picture gets a size above zero, which lets callers tell it from the white
      // one.
      entry = {Upload(rgba, w, h), w, h};
      stbi_image_free(rgba);
    }
  }
  textures_.emplace(path, entry);
  return entry.id;
}

void TextureCache::Size(const std::string& path, int& width, int& height) const {
  auto it = textures_.find(path);
  width = it == textures_.end() ? 0 : it->second.width;
  height = it == textures_.end() ? 0 : it->second.height;
}

}  // namespace engine::desktop

/*
 * Reads the framebuffer into memory, turns its rows over, makes it opaque and has stb encode it as
 * a PNG. It needs a current OpenGL context.
 */
#include "platform/desktop/screenshot.h"

#include "platform/desktop/gl/gl.h"
#include <stb_image_write.h>

#include <cstring>
#include <vector>

#include "platform/core/log.h"

namespace engine::desktop {

bool WriteScreenshot(const std::string& file, int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Screenshot " + file + " not written: the window has no size");
    return false;
  }
  // 1. The pixels, bottom row first as OpenGL keeps them; 2. flipped; 3. opaque; 4. written.
  const size_t row = size_t(width) * 4;
  std::vector<unsigned char> pixels(row * size_t(height));
  // Rows are packed without padding, matching the row size computed above.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  std::vector<unsigned char> tmp(row);
  // Swaps rows from both ends inwards; with 5 rows, 0 swaps with 4, 1 with 3, and 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    unsigned char* a = pixels.data() + size_t(y) * row;
    unsigned char* b = pixels.data() + size_t(height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  // Blending can leave alpha below full, which would show as transparency in the PNG.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  if (!stbi_write_png(file.c_str(), width, height, 4, pixels.data(), int(row))) {
    Log::Error("Screenshot " + file + " could not be written");
    return false;
  }
  Log::Info("Screenshot written to " + file);
  return true;
}

}  // namespace engine::desktop

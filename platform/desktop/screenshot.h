#pragma once
// Writes what was drawn into the current framebuffer to a PNG file.
#include <string>

namespace engine::desktop {

// Reads `width` x `height` pixels of the framebuffer being drawn and writes them, top row
// first, to `file`. False (and an error in the log) when the file cannot be written.
bool WriteScreenshot(const std::string& file, int width, int height);

}  // namespace engine::desktop

/*
 * Asks the current OpenGL context which device draws and how much video memory it has, then stores
 * both in SystemInfo and logs them. The first driver query to give a positive number wins, so
 * their order matters. Answers that are missing become placeholders.
 */
#include "platform/desktop/device_info.h"

#include "platform/desktop/gl/gl.h"
#include <SDL.h>

#include <string>

#include "platform/core/application.h"
#include "platform/core/log.h"

namespace engine::desktop {
namespace {

// Video memory in megabytes where the driver tells it: NVIDIA's and AMD's extensions, then
// Mesa's renderer query; 0 when none answers.
int VideoMemoryMB() {
  constexpr GLenum kNvidiaTotalKB = 0x9048;  // GL_GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX
  constexpr GLenum kAmdFreeKB = 0x87FC;      // GL_TEXTURE_FREE_MEMORY_ATI
  if (SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info")) {
    GLint kb = 0;
    glGetIntegerv(kNvidiaTotalKB, &kb);
    // The driver counts in kilobytes: 8388608 becomes 8192 MB.
    if (kb > 0) return kb / 1024;
  }
  if (SDL_GL_ExtensionSupported("GL_ATI_meminfo")) {
    GLint info[4] = {};
    glGetIntegerv(kAmdFreeKB, info);
    // The first value is free memory, not the total, so it can differ between runs.
    if (info[0] > 0) return info[0] / 1024;
  }
  using QueryMesa = int (*)(int attribute, unsigned int* value);
  constexpr int kMesaVideoMemory = 0x8187;  // GLX_RENDERER_VIDEO_MEMORY_MESA
  if (auto query = reinterpret_cast<QueryMesa>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"))) {
    unsigned int mb = 0;
    // Already in megabytes, so nothing is divided.
    if (query(kMesaVideoMemory, &mb) && mb > 0) return int(mb);
  }
  return 0;
}

}  // namespace

void ReportGraphicsDevice() {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // glGetString gives null on failure, and a std::string must not be built from null.
  std::string name = renderer ? renderer : "unknown";
  int memory = VideoMemoryMB();
  SystemInfo::SetGraphicsDevice(name, memory);
  Log::Info("Graphics: " + name + ", " + std::to_string(memory) + " MB, OpenGL " + (version ? version : "?"));
}

}  // namespace engine::desktop

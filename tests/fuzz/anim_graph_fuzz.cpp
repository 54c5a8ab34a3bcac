// Animation graph files: whatever the text, a graph or nothing, every problem logged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/anim/anim_graph_file.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetEchoToStderr(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::AnimGraphFile::Parse(text, "fuzz.json");
  return 0;
}

// Content files: the same text as a scene, as a template and as the project file. Every
// problem is reported and counted; nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/scene/world.h"
#include "platform/storage/resources.h"

namespace {

const std::string& ContentFolder() {
  static const std::string folder = [] {
    std::string pattern = "/tmp/shiftbot-fuzz-content-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    engine::Resources::SetContentFolder(pattern);
    engine::Log::SetEchoToStderr(false);
    return pattern;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = ContentFolder();
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    engine::World world;
    engine::Content::LoadSceneText(world, text, "fuzz.json");
    for (int frame = 0; frame < 2; ++frame) world.Step(1.0f / 60.0f);
  }
  {
    engine::World world;
    static int templates = 0;  // the template cache keeps each name
    engine::Content::TemplateFromText(world, "Fuzz" + std::to_string(++templates), text);
  }
  {
    std::ofstream(folder + "/project.json", std::ios::binary | std::ios::trunc) << text;
    engine::World world;
    engine::Content::LoadProject(world);
  }
  engine::Content::ResetProblemCount();
  return 0;
}

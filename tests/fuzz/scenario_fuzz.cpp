// Scenario scripts: a script that loads runs its actions for a few frames in an empty world.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/script_player.h"
#include "platform/scene/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetEchoToStderr(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::World world;
  engine::ScriptPlayer& script = world.AddSystem<engine::ScriptPlayer>();
  if (!script.LoadText(text, "fuzz.json")) return 0;
  for (int frame = 0; frame < 4 && !script.Finished(); ++frame) world.Step(1.0f / 60.0f);
  return 0;
}

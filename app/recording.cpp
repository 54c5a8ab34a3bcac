/*
 * Builds the whole scenario as JSON text in memory, then hands it to a single file write whose
 * result decides the return value and which log line appears.
 */
#include "app/recording.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/scene/world.h"
#include "platform/storage/file_io.h"

namespace app {

bool WriteRecording(engine::World& world, const std::string& path) {
  const engine::InputSystem& input = engine::InputSystem::Of(world);
  std::string text = "[\n";
  // Every action can end in a comma because the quit entry always follows; with nothing recorded
  // the array still parses, holding just the quit.
  for (const nlohmann::json& action : input.Recorded()) text += "  " + action.dump() + ",\n";
  // Rounded to the microsecond: 2.01666667 becomes 2.016667.
  const double end = std::round(world.clock().Time() * 1e6) / 1e6;
  text += "  " + nlohmann::json({{"time", end}, {"do", "quit"}}).dump() + "\n]\n";
  std::string error, warning;
  if (!engine::file_io::WriteFileAtomically(path, text, error, warning)) {
    engine::Log::Error("The recording cannot be written to " + path + ": " + error);
    return false;
  }
  engine::Log::Info("Recording of " + std::to_string(input.Recorded().size()) + " actions written to " + path);
  return true;
}

}  // namespace app

#pragma once
// Scripted scenarios (--script FILE): a JSON list of timed actions replayed by the frame loop.
//   [ {"frame": 10, "do": "call", "path": "GameController", "operation": "TaskComplete"},
//     {"time": 2.5, "do": "message", "path": "Enemy", "name": "RecieveDamage", "arg": 200},
//     {"frame": 30, "do": "timeScale", "value": 0} ]
// "frame" is a frame number, "time" a scaled time in seconds. Each engine layer registers the
// action kinds it serves ("press", "hold", "release", "axis", "click" come from input and UI).
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class World;

using ScriptAction = std::function<void(World&, const nlohmann::json& action)>;

class ScriptActions {
 public:
  // Registers the handler of actions whose "do" is `kind`.
  static void Register(std::string kind, ScriptAction action);
  static const ScriptAction* Find(std::string_view kind);
};

}  // namespace engine

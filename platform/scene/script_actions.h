#pragma once
// Scripted scenarios (--script FILE): a JSON list of timed actions replayed by the frame loop.
//   [ {"frame": 10, "do": "call", "path": "GameController", "operation": "TaskComplete"},
//     {"time": 2.5, "do": "message", "path": "Enemy", "name": "RecieveDamage", "arg": 200},
//     {"frame": 30, "do": "timeScale", "value": 0} ]
// "frame" is a frame number, "time" a scaled time in seconds. Each engine layer registers the
// action kinds it serves ("press", "hold", "release", "axis", "click" come from input and UI),
// with the fields each kind reads and their types: every action of a script is checked
// against them when the script is loaded, so a handler may read its fields without checks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class World;

using ScriptAction = std::function<void(World&, const nlohmann::json& action)>;

enum class ScriptFieldType {
  Text,
  Number,       // any number within the range of a float
  WholeNumber,  // a whole number within the range of an int
  TrueFalse,
  Argument,     // an operation's argument: nothing, a number, true/false, a text or {"object": path}
};

struct ScriptField {
  std::string name;
  ScriptFieldType type;
  bool required = false;
};

class ScriptActions {
 public:
  // Registers the handler of actions whose "do" is `kind` and the fields such an action reads.
  static void Register(std::string kind, std::vector<ScriptField> fields, ScriptAction action);
  static const ScriptAction* Find(std::string_view kind);
  // What is wrong with the action ("\"path\" must be a text"), or an empty text when nothing is.
  static std::string Check(const nlohmann::json& action);
};

}  // namespace engine

// Scripted-scenario action that writes a value of the run's game state into the log:
//   {"do": "inspectGameState", "field": "Objectives"}  -> "GameManager.Objectives = 1"
// The game state is no scene object, so the inspect action cannot reach it. A status that is not
// set reads null.
#include <functional>
#include <string>
#include <utility>

#include "core/game_manager.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/scene/script_actions.h"

namespace game {
namespace {

void InspectGameState(engine::World&, const nlohmann::json& a) {
  const std::string field = a.value("field", "");
  const GameManager& game = GameManager::Instance();
  const std::pair<const char*, std::function<nlohmann::json()>> fields[] = {
      {"Initialized", [&] { return nlohmann::json(game.Initialized); }},
      {"CurrentLevel", [&] { return nlohmann::json(game.CurrentLevel); }},
      {"CurrentPlayer", [&] { return nlohmann::json(game.CurrentPlayer); }},
      {"GameStatus", [&] { return game.GameStatus ? nlohmann::json(*game.GameStatus) : nlohmann::json(); }},
      {"Objectives", [&] { return nlohmann::json(game.Objectives); }},
      {"SessionStatus", [&] { return nlohmann::json(game.SessionStatus); }},
      {"SessionAd", [&] { return nlohmann::json(game.SessionAd); }},
  };
  for (const auto& [name, read] : fields) {
    if (field != name) continue;
    engine::Log::Info("GameManager." + field + " = " + read().dump());
    return;
  }
  engine::Log::Error("Script: the game state has no field " + field);
}

ENGINE_REGISTRATION() {
  engine::ScriptActions::Register("inspectGameState", {{"field", engine::ScriptFieldType::Text, true}},
                                  InspectGameState);
}

}  // namespace
}  // namespace game

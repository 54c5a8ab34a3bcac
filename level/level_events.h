#pragma once
// The analytics events of a level: every one has the same text as event name and identifier,
// and the level number as its value.
#include <string>
#include <string_view>

namespace game {

// "gameplay_" + level + suffix: GameplayEventName(3, "_started") is "gameplay_3_started".
std::string GameplayEventName(int level, std::string_view suffix);

// Logs the event `name` (as name and identifier) with the level number as value.
void LogLevelEvent(const std::string& name, int level);

}  // namespace game

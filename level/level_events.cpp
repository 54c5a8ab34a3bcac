/*
 * Builds the names of level events and passes events to the shared LogEvents instance, the level
 * as text.
 */
#include "level/level_events.h"

#include "core/log_events.h"

namespace game {

std::string GameplayEventName(int level, std::string_view suffix) {
  return "gameplay_" + std::to_string(level) + std::string(suffix);
}

void LogLevelEvent(const std::string& name, int level) {
  LogEvents::Instance().Event(name, name, std::to_string(level));
}

}  // namespace game

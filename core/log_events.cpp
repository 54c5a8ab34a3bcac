/*
 * Turns an event into one log line and forwards its parts unchanged.
 */
#include "core/log_events.h"

#include <string>

#include "core/analytics_bootstrap.h"
#include "platform/core/log.h"

namespace game {

LogEvents& LogEvents::Instance() {
  static LogEvents instance;
  return instance;
}

void LogEvents::Event(std::string_view SceneName, std::string_view Identifier, std::string_view value) const {
  std::string line;
  // Five equals signs, then six: "Menu", "Open", "1" gives "Menu=====Open======1".
  line.append(SceneName).append("=====").append(Identifier).append("======").append(value);
  engine::Log::Info(line);
  AnalyticsBootstrap::Event(SceneName, Identifier, value);
}

}  // namespace game

#pragma once
// Analytics events: a screen opened or left, a level started, failed or completed. Each one is
// written to the log and handed to the analytics hook.
#include <string_view>

namespace game {

class LogEvents {
 public:
  static LogEvents& Instance();

  // Logs SceneName + "=====" + Identifier + "======" + value, then calls the analytics hook.
  void Event(std::string_view SceneName, std::string_view Identifier, std::string_view value) const;
};

}  // namespace game

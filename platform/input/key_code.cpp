/*
 * Finds a key by its name's position, so names must keep the enum's order.
 */
#include "platform/input/key_code.h"

namespace engine {

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
  auto names = EngineEnumNames(KeyCode{});
  for (size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace engine

// The desktop controls: whatever an input table or a player's controls file holds, reading it
// never fails, every key stays on one control at most, and the player's changes written back
// out read in again to the same controls.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/input/input_bindings.h"

namespace {

const engine::InputBindings& Defaults() {
  static const engine::InputBindings table = [] {
    engine::Log::SetEchoToStderr(false);
    return engine::ParseInputBindings(R"({
      "controls": [
        {"name": "Forward", "axes": ["Vertical"], "direction": 1, "key": "W"},
        {"name": "Jump", "key": "Space", "pad": "JoystickButton0"},
        {"name": "Kick", "key": "G", "pad": "JoystickButton3"},
        {"name": "Car Form", "key": "Alpha3"}],
      "axes": [{"axes": ["Vertical"], "positive": "UpArrow", "negative": "DownArrow"}],
      "reserved": ["Escape"]})", "table");
  }();
  return table;
}

void CheckOneKeyPerControl(const engine::InputBindings& b) {
  for (const engine::Control& c : b.controls)
    for (engine::KeyCode key : {c.key, c.pad})
      if (key != engine::KeyCode::None && (b.Holder(key) != &c || b.IsReserved(key))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // 1. As a content table.
  engine::InputBindings table = engine::ParseInputBindings(text, "fuzz");
  CheckOneKeyPerControl(table);
  (void)table.ToMap();
  // 2. As a player's file over the defaults, and back out again.
  engine::InputBindings mine = Defaults();
  mine.ApplyPlayerChanges(text, "fuzz");
  CheckOneKeyPerControl(mine);
  engine::InputBindings again = Defaults();
  again.ApplyPlayerChanges(mine.PlayerChanges(Defaults()), "again");
  if (again.PlayerChanges(Defaults()) != mine.PlayerChanges(Defaults())) std::abort();
  return 0;
}

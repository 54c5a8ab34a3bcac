// Scripted-scenario action of the game's executable: {"do": "quit"} ends the run after the
// frame it is due in, as the player closing the window would; with --screenshot the picture is
// that frame's, so a scenario chooses the moment a screenshot shows.
#include "platform/core/application.h"
#include "platform/scene/script_actions.h"

namespace app {
namespace {

const bool registered = [] {
  engine::ScriptActions::Register("quit", {}, [](engine::World&, const nlohmann::json&) { engine::Application::Quit(); });
  return true;
}();

}  // namespace
}  // namespace app

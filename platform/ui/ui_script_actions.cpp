// Scripted-scenario action of the UI: {"do": "click", "path": "Canvas/PauseButton"} taps the
// centre of that widget, routed like a real touch.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/scene/script_actions.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

ENGINE_REGISTRATION() {
  ScriptActions::Register("click", {{"path", ScriptFieldType::Text, true}}, [](World& world, const nlohmann::json& a) {
    std::string path = a.value("path", "");
    GameObject* widget = world.Find(path);
    if (!widget) {
      Log::Error("Script: no active object at '" + path + "'");
      return;
    }
    if (!UiSystem::Of(world).TapWidget(*widget)) Log::Error("Script: " + path + " is not a widget on screen");
  });
}

}  // namespace

}  // namespace engine

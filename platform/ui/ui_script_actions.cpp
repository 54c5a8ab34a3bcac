// Scripted-scenario actions of the UI: {"do": "click", "path": "Canvas/PauseButton"} taps the
// centre of that widget, routed like a real touch; {"do": "pointer", "phase": "down", "pointer":
// 0, "x": 640, "y": 360} puts a pointer down (or "move", "up") at that place on the screen, in
// pixels from the lower left corner, as the mouse or a finger does (what --record writes).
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
  using T = ScriptFieldType;
  ScriptActions::Register("pointer",
                          {{"phase", T::Text, true}, {"pointer", T::WholeNumber}, {"x", T::Number, true},
                           {"y", T::Number, true}},
                          [](World& world, const nlohmann::json& a) {
    const std::string phase = a.value("phase", "");
    const int pointer = a.value("pointer", 0);
    const Vector2 at(a.value("x", 0.0f), a.value("y", 0.0f));
    UiSystem& ui = UiSystem::Of(world);
    if (phase == "down") {
      ui.PointerDown(at, pointer);
    } else if (phase == "move") {
      ui.PointerMove(at, pointer);
    } else if (phase == "up") {
      ui.PointerUp(at, pointer);
    } else {
      Log::Error("Script: a pointer's phase is \"down\", \"move\" or \"up\", not \"" + phase + "\"");
    }
  });
}

}  // namespace

}  // namespace engine

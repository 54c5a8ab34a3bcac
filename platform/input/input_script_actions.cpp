// Scripted-scenario actions of the input layer:
//   {"do": "press",   "button": "Jump"}              pressed this frame, released the next
//   {"do": "press",   "key": "C"}                    the same for an engine key
//   {"do": "hold",    "button": "Sprint"}            held until released ("key" works too)
//   {"do": "release", "button": "Sprint"}
//   {"do": "axis",    "axis": "Joystick Move Y", "value": 1}   an on-screen stick, held
//   {"do": "axis",    "device": "Mouse X", "value": 3}         device movement of one frame
//   {"do": "axis",    "device": "Gamepad Left X", "value": 0.5, "held": true}   a held device axis
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/input/input_system.h"
#include "platform/scene/script_actions.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

enum class Press { Tap, Hold, Release };

void Button(World& world, const nlohmann::json& a, Press how) {
  InputSystem& input = InputSystem::Of(world);
  if (a.contains("key") && a["key"].is_string()) {
    std::string name = a["key"].get<std::string>();
    auto key = ParseKeyCode(name);
    if (!key || *key == KeyCode::None) {
      Log::Error("Script: unknown key \"" + name + "\"");
      return;
    }
    if (how == Press::Tap) input.TapKey(*key);
    if (how == Press::Hold) input.PressKey(*key);
    if (how == Press::Release) input.ReleaseKey(*key);
    return;
  }
  if (a.contains("button") && a["button"].is_string()) {
    std::string name = a["button"].get<std::string>();
    if (how == Press::Tap) input.TapVirtualButton(name);
    if (how == Press::Hold) input.PressVirtualButton(name);
    if (how == Press::Release) input.ReleaseVirtualButton(name);
    return;
  }
  Log::Error("Script: a " + a.value("do", std::string()) + " action needs \"button\" or \"key\"");
}

void Axis(World& world, const nlohmann::json& a) {
  InputSystem& input = InputSystem::Of(world);
  const auto& v = a.contains("value") ? a["value"] : nlohmann::json();
  if (!v.is_number()) {
    Log::Error("Script: an axis action needs a number \"value\"");
    return;
  }
  if (a.contains("device") && a["device"].is_string()) {
    if (a.value("held", false)) {
      input.SetDeviceAxis(a["device"].get<std::string>(), v.get<float>());
    } else {
      input.AddAxisDelta(a["device"].get<std::string>(), v.get<float>());
    }
  } else if (a.contains("axis") && a["axis"].is_string()) {
    input.SetVirtualAxis(a["axis"].get<std::string>(), v.get<float>());
  } else {
    Log::Error("Script: an axis action needs \"axis\" or \"device\"");
  }
}

ENGINE_REGISTRATION() {
  using T = ScriptFieldType;
  const std::vector<ScriptField> button = {{"button", T::Text}, {"key", T::Text}};
  ScriptActions::Register("press", button, [](World& w, const nlohmann::json& a) { Button(w, a, Press::Tap); });
  ScriptActions::Register("hold", button, [](World& w, const nlohmann::json& a) { Button(w, a, Press::Hold); });
  ScriptActions::Register("release", button, [](World& w, const nlohmann::json& a) { Button(w, a, Press::Release); });
  ScriptActions::Register("axis", {{"value", T::Number, true}, {"axis", T::Text}, {"device", T::Text}, {"held", T::TrueFalse}},
                          Axis);
}

}  // namespace

}  // namespace engine

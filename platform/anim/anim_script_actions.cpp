// Scripted-scenario action that writes an animator parameter into the log, as the game sees it
// at that moment:
//   {"do": "inspectParameter", "path": "Characters/Player/Robot", "parameter": "Punch"}
//     -> "Characters/Player/Robot Animator.Punch = true"
// A trigger reads true while it is set and not yet consumed by a transition; a bool true or
// false, an int a whole number, a float as the inspect action writes a float field. An object
// that is not there reads "<path> is gone", like the inspect action.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script_actions.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

void InspectParameter(World& world, const nlohmann::json& a) {
  const std::string path = a.value("path", "");
  const std::string name = a.value("parameter", "");
  GameObject* o = world.Find(path);
  if (!o) {
    Log::Info(path + " is gone");
    return;
  }
  const Animator* animator = o->GetComponent<Animator>();
  if (!animator) {
    Log::Error("Script: " + path + " has no component Animator");
    return;
  }
  const AnimGraph* graph = animator->Graph();
  const int index = graph ? graph->FindParameter(name) : -1;
  if (index < 0) {
    Log::Error("Script: the Animator of " + path + " has no parameter " + name);
    return;
  }
  nlohmann::json value;
  switch (graph->parameters[static_cast<size_t>(index)].type) {
    case AnimParameterType::Trigger: value = animator->GetTrigger(name); break;
    case AnimParameterType::Bool: value = animator->GetBool(name); break;
    case AnimParameterType::Int: value = animator->GetInteger(name); break;
    case AnimParameterType::Float: value = animator->GetFloat(name); break;
  }
  Log::Info(path + " Animator." + name + " = " + value.dump());
}

ENGINE_REGISTRATION() {
  using T = ScriptFieldType;
  ScriptActions::Register("inspectParameter", {{"path", T::Text, true}, {"parameter", T::Text, true}},
                          InspectParameter);
}

}  // namespace
}  // namespace engine

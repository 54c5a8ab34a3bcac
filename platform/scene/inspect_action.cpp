// Scripted-scenario action that writes what a scenario wants to see into the log:
//   {"do": "inspect", "path": "Level 1/Dummy", "component": "Healthmanager", "field": "Currenthalth"}
//     -> "Level 1/Dummy Healthmanager.Currenthalth = 100"
//   {"do": "inspect", "path": "Characters/Bot"}   -> "Characters/Bot at [0.0, 0.4, -13.2]"
//   "field": "_shoot.CurrentBullets" reads one member of a record field.
//   {"do": "inspect", "path": "Characters/Bot", "heading": true}
//     -> "Characters/Bot at [0.0, 0.4, -13.2] heading 90.0" (degrees from +Z towards +X)
// An object that is not there (destroyed, or inactive) reads "<path> is gone". Positions are
// world positions rounded to a tenth; a field is written as its content would write it.
#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/scene/field_io.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script_actions.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

// References are written as the name of what they point at.
class NameWriter : public FieldWriter {
 public:
  nlohmann::json ReferenceTo(Object* target) override {
    if (auto* o = dynamic_cast<GameObject*>(target)) return o->Name();
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject().Name() + " " + c->GetType().name;
    return nullptr;
  }
};

std::string Tenth(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::round(v * 10) / 10 + 0.0f);
  return text;
}

// Degrees about the vertical axis from +Z towards +X, in [0, 360).
float Heading(Vector3 forward) {
  const float degrees = std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
  return degrees < 0 ? degrees + 360 : degrees;
}

void Inspect(World& world, const nlohmann::json& a) {
  const std::string path = a.value("path", "");
  GameObject* o = world.Find(path);
  if (!o) {
    Log::Info(path + " is gone");
    return;
  }
  const std::string componentName = a.value("component", "");
  if (componentName.empty()) {
    const Vector3 p = o->transform().Position();
    std::string line = path + " at [" + Tenth(p.x) + ", " + Tenth(p.y) + ", " + Tenth(p.z) + "]";
    if (a.value("heading", false)) line += " heading " + Tenth(Heading(o->transform().Forward()));
    Log::Info(line);
    return;
  }
  const std::string field = a.value("field", "");
  const size_t dot = field.find('.');
  const std::string top = field.substr(0, dot);
  for (const auto& c : o->Components()) {
    if (c->IsDestroyed() || c->GetType().name != componentName) continue;
    const FieldInfo* info = nullptr;
    for (const FieldInfo* f : c->GetType().AllFields())
      if (f->name == top) info = f;
    if (!info) {
      Log::Error("Script: " + componentName + " has no field " + field);
      return;
    }
    nlohmann::json value;
    NameWriter writer;
    info->save(c.get(), value, writer);
    for (size_t from = dot; from != std::string::npos && value.is_object();) {
      const size_t next = field.find('.', from + 1);
      const std::string member = field.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1);
      value = value.contains(member) ? value[member] : nlohmann::json();
      from = next;
    }
    Log::Info(path + " " + componentName + "." + field + " = " + value.dump());
    return;
  }
  Log::Error("Script: " + path + " has no component " + componentName);
}

ENGINE_REGISTRATION() {
  using T = ScriptFieldType;
  ScriptActions::Register("inspect", {{"path", T::Text, true}, {"component", T::Text}, {"field", T::Text}}, Inspect);
}

}  // namespace
}  // namespace engine

#include "platform/scene/script_player.h"

#include <algorithm>
#include <map>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/scene/script_actions.h"
#include "platform/scene/world.h"
#include "platform/storage/file_io.h"

namespace engine {
namespace {

std::map<std::string, ScriptAction, std::less<>>& Registry() {
  static std::map<std::string, ScriptAction, std::less<>> registry;
  return registry;
}

Arg ArgFrom(const nlohmann::json& j, World& world) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  if (j.is_object() && j.contains("object") && j["object"].is_string())
    return Ref<GameObject>(world.Find(j["object"].get<std::string>()));
  return {};
}

GameObject* Target(World& world, const nlohmann::json& action) {
  std::string path = action.value("path", "");
  GameObject* o = world.Find(path);
  if (!o) Log::Error("Script: no active object at '" + path + "'");
  return o;
}

// The built-in actions of the engine core.
void RegisterCoreActions() {
  static bool done = false;
  if (done) return;
  done = true;
  ScriptActions::Register("call", [](World& world, const nlohmann::json& a) {
    GameObject* o = Target(world, a);
    if (!o) return;
    std::string op = a.value("operation", "");
    for (const auto& c : o->Components()) {
      if (c->IsDestroyed() || !c->GetType().FindOperation(op)) continue;
      c->CallOperation(op, ArgFrom(a.value("arg", nlohmann::json()), world));
      return;
    }
    Log::Error("Script: " + o->Name() + " has no operation " + op);
  });
  ScriptActions::Register("message", [](World& world, const nlohmann::json& a) {
    if (GameObject* o = Target(world, a))
      o->SendMessage(a.value("name", ""), ArgFrom(a.value("arg", nlohmann::json()), world),
                     a.value("required", false) ? SendMessageOptions::RequireReceiver
                                                : SendMessageOptions::DontRequireReceiver);
  });
  ScriptActions::Register("timeScale", [](World& world, const nlohmann::json& a) {
    world.clock().SetTimeScale(a.value("value", 1.0f));
  });
  ScriptActions::Register("loadScene", [](World& world, const nlohmann::json& a) {
    world.scenes().LoadScene(a.value("scene", ""));
  });
  ScriptActions::Register("setActive", [](World& world, const nlohmann::json& a) {
    // By path from the roots, active or not: switching an object on is what this is for.
    std::string path = a.value("path", "");
    std::string_view rest = path;
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    size_t slash = rest.find('/');
    for (GameObject* root : world.Roots()) {
      if (root->Name() != rest.substr(0, slash)) continue;
      GameObject* o = root;
      if (slash != std::string_view::npos) {
        Transform* t = root->transform().Find(rest.substr(slash + 1));
        o = t ? &t->gameObject() : nullptr;
      }
      if (!o) continue;
      o->SetActive(a.value("value", true));
      return;
    }
    Log::Error("Script: no object at '" + path + "'");
  });
  ScriptActions::Register("log", [](World&, const nlohmann::json& a) { Log::Info(a.value("text", "")); });
}

}  // namespace

void ScriptActions::Register(std::string kind, ScriptAction action) { Registry()[std::move(kind)] = std::move(action); }

const ScriptAction* ScriptActions::Find(std::string_view kind) {
  RegisterCoreActions();
  auto it = Registry().find(kind);
  return it == Registry().end() ? nullptr : &it->second;
}

bool ScriptPlayer::Load(const std::string& path) {
  std::string text;
  std::string error;
  if (!file_io::ReadWholeFile(path, text, error)) {
    Log::Error("Script " + path + " cannot be read: " + error);
    return false;
  }
  return LoadText(text, path);
}

bool ScriptPlayer::LoadText(const std::string& text, const std::string& source) {
  auto read = ReadSortedJson(text, source);
  if (!read) {
    Log::Error("Script " + source + " is not valid JSON: " + read.problem.Where());
    return false;
  }
  const nlohmann::json& doc = *read.value;
  if (!doc.is_array()) {
    Log::Error("Script " + source + " is not a JSON list of actions");
    return false;
  }
  actions_.clear();
  next_ = 0;
  for (size_t i = 0; i < doc.size(); ++i) {
    const auto& a = doc[i];
    if (!a.is_object() || !a.contains("do") || !(a.contains("frame") || a.contains("time"))) {
      Log::Error("Script " + source + ": action " + std::to_string(i) + " needs \"do\" and \"frame\" or \"time\"");
      continue;
    }
    bool atFrame = a.contains("frame");
    const auto& when = atFrame ? a["frame"] : a["time"];
    if (!when.is_number()) {
      Log::Error("Script " + source + ": action " + std::to_string(i) + " has a time that is not a number");
      continue;
    }
    actions_.push_back({atFrame, when.get<double>(), a});
  }
  return true;
}

void ScriptPlayer::OnInput(World& world) {
  const double frame = static_cast<double>(world.clock().FrameCount());
  const double now = world.clock().Time();
  // Actions run in file order; each waits for its frame or its scaled time.
  while (next_ < actions_.size()) {
    const Timed& t = actions_[next_];
    bool due = t.atFrame ? frame >= t.when : now + 1e-9 >= t.when;
    if (!due) break;
    ++next_;
    Run(world, t.action);
  }
}

void ScriptPlayer::Run(World& world, const nlohmann::json& action) {
  std::string kind = action.value("do", "");
  const ScriptAction* handler = ScriptActions::Find(kind);
  if (!handler) {
    Log::Error("Script: unknown action \"" + kind + "\"");
    return;
  }
  (*handler)(world, action);
}

}  // namespace engine

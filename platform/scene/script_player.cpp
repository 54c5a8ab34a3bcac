#include "platform/scene/script_player.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <sstream>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/scene/script_actions.h"
#include "platform/scene/world.h"
#include "platform/storage/file_io.h"

namespace engine {
namespace {

// A paused action runs in a pause this close to its time (a frame's length at the slowest rate).
constexpr double kPausedSlack = 0.1;

// What a kind is registered with: `fields` serves Check at load time, `action` is what Run calls
// later.
struct Registered {
  std::vector<ScriptField> fields;
  ScriptAction action;
};

// The map is built on the first call, so a Register made during another file's static
// initialisation already finds it. std::less<> allows a lookup by string_view without building a
// string.
std::map<std::string, Registered, std::less<>>& Registry() {
  static std::map<std::string, Registered, std::less<>> registry;
  return registry;
}

// The unsigned case comes first because is_number_integer() is true for unsigned values too:
// 18446744073709551615 read as int64 would turn into -1 and pass. A number written as 10.0 is
// stored as floating point and refused.
bool IsWholeNumber(const nlohmann::json& j) {
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
  if (j.is_number_integer()) return j.get<std::int64_t>() >= INT_MIN && j.get<std::int64_t>() <= INT_MAX;
  return false;
}

// Compared as a double, before any narrowing: 1e39 is refused here, where a cast to float could
// not hold it.
bool IsFloatNumber(const nlohmann::json& j) {
  return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

// Empty when `value` has the type, else what it must be.
std::string Expect(const nlohmann::json& value, ScriptFieldType type) {
  switch (type) {
    case ScriptFieldType::Text:
      return value.is_string() ? "" : "a text";
    case ScriptFieldType::Number:
      return IsFloatNumber(value) ? "" : "a number within the range of a float";
    case ScriptFieldType::WholeNumber:
      return IsWholeNumber(value) ? "" : "a whole number within the range of an int";
    case ScriptFieldType::TrueFalse:
      return value.is_boolean() ? "" : "true or false";
    // Whole numbers are held to the int range because ArgFrom reads them as int: 3000000000 is
    // refused, while 3000000000.0 is a floating-point number and passes.
    case ScriptFieldType::Argument: {
      const bool object = value.is_object() && value.size() == 1 && value.contains("object") &&
                          value["object"].is_string();
      const bool number = value.is_number_integer() ? IsWholeNumber(value) : IsFloatNumber(value);
      return value.is_null() || value.is_boolean() || value.is_string() || object || number
                 ? ""
                 : "nothing, true or false, a number within range, a text or {\"object\": path}";
    }
  }
  return "";
}

// The argument as the action gave it; its type was checked when the script was loaded.
Arg ArgFrom(const nlohmann::json& j, World& world) {
  // The integer test must stay ahead of is_number(), which is true for integers as well: 2 becomes
  // an int argument, 2.0 a float. An {"object": path} is looked up when the action runs, not at
  // load, so it can name an object created in between.
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return static_cast<float>(j.get<double>());
  if (j.is_string()) return j.get<std::string>();
  if (j.is_object()) return Ref<GameObject>(world.Find(j["object"].get<std::string>()));
  return {};
}

// Returns null after logging when the path finds nothing; the handler then drops its action and
// the script goes on.
GameObject* Target(World& world, const nlohmann::json& action) {
  std::string path = action.value("path", "");
  GameObject* o = world.Find(path);
  if (!o) Log::Error("Script: no active object at '" + path + "'");
  return o;
}

// The built-in actions of the engine core, and those of the libraries the program links.
void RegisterCoreActions() {
  RegisterLinkedLibraries();
  static bool done = false;
  if (done) return;
  done = true;
  using T = ScriptFieldType;
  ScriptActions::Register("call", {{"path", T::Text, true}, {"operation", T::Text, true}, {"arg", T::Argument}},
                          [](World& world, const nlohmann::json& a) {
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
  ScriptActions::Register("message",
                          {{"path", T::Text, true}, {"name", T::Text, true}, {"arg", T::Argument},
                           {"required", T::TrueFalse}},
                          [](World& world, const nlohmann::json& a) {
    if (GameObject* o = Target(world, a))
      o->SendMessage(a.value("name", ""), ArgFrom(a.value("arg", nlohmann::json()), world),
                     a.value("required", false) ? SendMessageOptions::RequireReceiver
                                                : SendMessageOptions::DontRequireReceiver);
  });
  ScriptActions::Register("timeScale", {{"value", T::Number, true}}, [](World& world, const nlohmann::json& a) {
    world.clock().SetTimeScale(a.value("value", 1.0f));
  });
  ScriptActions::Register("loadScene", {{"scene", T::Text, true}}, [](World& world, const nlohmann::json& a) {
    world.scenes().LoadScene(a.value("scene", ""));
  });
  ScriptActions::Register("setActive", {{"path", T::Text, true}, {"value", T::TrueFalse}},
                          [](World& world, const nlohmann::json& a) {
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
  ScriptActions::Register("log", {{"text", T::Text}},
                          [](World&, const nlohmann::json& a) { Log::Info(a.value("text", "")); });
}

}  // namespace

// Registering a kind again replaces both its fields and its handler.
void ScriptActions::Register(std::string kind, std::vector<ScriptField> fields, ScriptAction action) {
  Registry()[std::move(kind)] = {std::move(fields), std::move(action)};
}

// Null for an unknown kind. The pointer leads into a map node, so it stays valid while other kinds
// are added.
const ScriptAction* ScriptActions::Find(std::string_view kind) {
  RegisterCoreActions();
  auto it = Registry().find(kind);
  return it == Registry().end() ? nullptr : &it->second.action;
}

// 1. An object with a known "do". 2. "frame" (a whole frame number from 0) or "time" (seconds
// from 0). 3. Each field of the kind: present when required, and of its type.
std::string ScriptActions::Check(const nlohmann::json& action) {
  RegisterCoreActions();
  if (!action.is_object()) return "an action is an object {\"do\": ..., \"frame\" or \"time\": ...}";
  if (!action.contains("do") || !action["do"].is_string()) return "\"do\" must be the text of an action kind";
  auto kind = Registry().find(action["do"].get<std::string>());
  if (kind == Registry().end()) return "unknown action \"" + action["do"].get<std::string>() + "\"";
  // Equal when both are there or both are missing; each is an error, so exactly one remains and
  // LoadText can choose by "frame" alone.
  if (action.contains("frame") == action.contains("time")) return "needs one of \"frame\" and \"time\"";
  // The type is tested before the value is read, since get<int>() throws on a text.
  if (action.contains("frame") && !(IsWholeNumber(action["frame"]) && action["frame"].get<int>() >= 0))
    return "\"frame\" must be a whole frame number from 0";
  if (action.contains("time") && !(IsFloatNumber(action["time"]) && action["time"].get<double>() >= 0))
    return "\"time\" must be a number of seconds from 0";
  for (const ScriptField& field : kind->second.fields) {
    // A field that is present with the value null is not treated as missing: it goes to Expect,
    // where only an Argument accepts it.
    if (!action.contains(field.name)) {
      if (field.required) return "\"" + field.name + "\" is missing";
      continue;
    }
    if (std::string expected = Expect(action[field.name], field.type); !expected.empty())
      return "\"" + field.name + "\" must be " + expected;
  }
  return "";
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
  // Every action is checked before any runs: a script with a bad one is refused whole.
  actions_.clear();
  next_ = 0;
  bool good = true;
  for (size_t i = 0; i < doc.size(); ++i) {
    const auto& a = doc[i];
    if (std::string problem = ScriptActions::Check(a); !problem.empty()) {
      Log::Error("Script " + source + ": action " + std::to_string(i) + ": " + problem);
      good = false;
      continue;
    }
    // A time scale beyond what the clock runs at is clamped: the scenario would not play as written.
    if (a["do"] == "timeScale" && a["value"].is_number()) {
      const double scale = a["value"].get<double>();
      if (scale < 0 || scale > Clock::kMaxTimeScale) {
        std::ostringstream text;
        text << "Script " << source << ": action " << i << ": the time scale " << scale << " is outside 0.."
             << Clock::kMaxTimeScale << "; clamped to " << (scale < 0 ? 0 : Clock::kMaxTimeScale);
        Log::Warning(text.str());
      }
    }
    const bool atFrame = a.contains("frame");
    const bool paused = a.contains("paused") && a["paused"].is_boolean() && a["paused"].get<bool>();
    actions_.push_back({atFrame, (atFrame ? a["frame"] : a["time"]).get<double>(), a, paused});
  }
  if (!good) actions_.clear();
  return good;
}

void ScriptPlayer::OnStarted(World& world) {
  // The frame's own time, but not past its first physics step still to run: what is due after
  // that step waits for it (OnPhysicsStep).
  const Clock& clock = world.clock();
  const double nextStep = clock.FixedTime() + clock.FixedDeltaTime();
  RunDue(world, static_cast<double>(clock.FrameCount()), std::min(clock.FrameTime(), nextStep));
}

void ScriptPlayer::OnPhysicsStep(World& world, float step) {
  // Before the next step: what falls due up to its time, within this frame.
  const Clock& clock = world.clock();
  RunDue(world, static_cast<double>(clock.FrameCount()), std::min(clock.FrameTime(), clock.FixedTime() + step));
}

void ScriptPlayer::RunDue(World& world, double frame, double until) {
  // Actions run in file order; each waits for its frame or its scaled time.
  const Clock& clock = world.clock();
  const bool standing = clock.TimeScale() == 0;
  while (next_ < actions_.size()) {
    const Timed& t = actions_[next_];
    bool due = t.atFrame ? frame >= t.when : until + 1e-6 >= t.when;
    // What was done in a pause waits for the pause.
    if (t.paused && !t.atFrame) due = standing && clock.FrameTime() + kPausedSlack >= t.when;
    if (!due) break;
    ++next_;
    Run(world, t.action);
  }
}

// Find's result is used without a null test: only actions that passed Check may come here, as it
// proved that the kind exists.
void ScriptPlayer::Run(World& world, const nlohmann::json& action) {
  (*ScriptActions::Find(action["do"].get<std::string>()))(world, action);
}

}  // namespace engine

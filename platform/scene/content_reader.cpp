/*
 * Turns faults in content into logged, counted problems, and references in JSON into live objects.
 * A reader's report gathers the place from its public fields and the field path, then goes through
 * one function that logs and counts it. The count, the duplicate filter and its on/off flag are
 * shared by the whole process, so a caller measures one load by the difference in the count.
 */
#include "platform/scene/content_reader.h"

#include <set>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/scene/world.h"

namespace engine {

namespace {
int g_problems = 0;
bool g_distinct = false;             // during the content check
std::set<std::string> g_reported;  // the problems told since the check began
}  // namespace

// While the filter is on, a repeated text is neither logged nor counted. The text includes its
// place, so the same mistake on two objects counts twice.
void ReportContentProblem(const std::string& message) {
  // A template is read once for each scene that places it and once on its own; the check tells
  // each problem once.
  if (g_distinct && !g_reported.insert(message).second) return;
  ++g_problems;
  Log::Error(message);
}

void CountContentProblem() { ++g_problems; }

int Content::ProblemCount() { return g_problems; }
void Content::ResetProblemCount() {
  g_problems = 0;
  g_reported.clear();
}

// One at a time: the end of any instance turns the filter off for all.
Content::DistinctProblems::DistinctProblems() {
  g_distinct = true;
  g_reported.clear();
}
Content::DistinctProblems::~DistinctProblems() { g_distinct = false; }

std::optional<nlohmann::json> ParseContent(const std::string& text, const std::string& source) {
  auto read = ReadSortedJson(text, source);
  if (!read) ReportContentProblem(source + ": not valid JSON: " + read.problem.Where());
  return std::move(read.value);
}

void ContentReader::Problem(const std::string& what) {
  std::string place = file_;
  if (!objectPath.empty()) place += ": " + objectPath;
  // For example, "scenes/a.json: Room/Door: Mover.Speed: " and then the problem; empty parts are
  // left out.
  std::string field = FieldPath();
  if (!component.empty()) {
    place += ": " + component + (field.empty() ? "" : "." + field);
  } else if (!field.empty()) {
    place += ": " + field;
  }
  ReportContentProblem(place + ": " + what);
}

Object* ContentReader::ResolveReference(const nlohmann::json& ref) {
  if (ref.is_string()) return ResolvePath(ref.get<std::string>());
  // Tested before "object", so a reference with both keys means the template.
  if (ref.is_object() && ref.contains("template") && ref["template"].is_string()) {
    std::string name = ref["template"].get<std::string>();
    GameObject* t = Content::Template(world_, name);
    if (!t) Problem("no template named \"" + name + "\"");
    return t;
  }
  if (ref.is_object() && ref.contains("object") && ref["object"].is_string()) {
    GameObject* o = ResolvePath(ref["object"].get<std::string>());
    // A path that failed was already reported by ResolvePath, so null goes back without a second
    // report.
    if (!o || !ref.contains("component")) return o;
    if (!ref["component"].is_string()) {
      WrongType("a component type name", ref["component"]);
      return nullptr;
    }
    std::string typeName = ref["component"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
      Problem("unknown component type \"" + typeName + "\"");
      return nullptr;
    }
    Component* c = o->GetComponent(*type);
    if (!c) Problem("no " + typeName + " on \"" + ref["object"].get<std::string>() + "\"");
    return c;
  }
  WrongType("a reference (a path, {\"object\": path, \"component\": type} or {\"template\": name})", ref);
  return nullptr;
}

GameObject* ContentReader::ResolvePath(const std::string& path) {
  std::string_view rest = path;
  size_t slash = rest.find('/');
  std::string_view first = rest.substr(0, slash);
  // For "Room/Door/Knob", each root named "Room" is asked for "Door/Knob" in turn, so a root
  // without it does not end the search.
  for (GameObject* root : roots) {
    if (!Ref<GameObject>(root) || root->Name() != first) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform().Find(rest.substr(slash + 1))) return &t->gameObject();
  }
  Problem("no object at \"" + path + "\"");
  return nullptr;
}

}  // namespace engine

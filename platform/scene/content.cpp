// Scene files and template files loaded into a world.
#include "platform/scene/content.h"
#include "platform/core/run_state.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/scene/content_builder.h"
#include "platform/scene/content_reader.h"
#include "platform/scene/world.h"
#include "platform/storage/resources.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Keyed by world as well as name, because a template is a tree living in one world.
std::map<std::pair<const World*, std::string>, Ref<GameObject>>& TemplateCache() {
  static std::map<std::pair<const World*, std::string>, Ref<GameObject>> cache;
  return cache;
}

}  // namespace

bool Content::LoadSceneText(World& world, const std::string& text, const std::string& source) {
  auto doc = ParseContent(text, source);
  if (!doc) return false;
  // A bare array of nodes is accepted as well as the object form.
  const Json* objects = &*doc;
  if (doc->is_object() && doc->contains("objects")) objects = &(*doc)["objects"];
  if (!objects->is_array()) {
    ReportContentProblem(source + ": a scene file is {\"objects\": [...]}");
    return false;
  }
  // The batch outlives Finish, so the objects have their fields by the time it closes.
  World::Batch batch(world);
  ContentBuilder builder(world, source);
  for (const Json& node : *objects) builder.Node(node, nullptr, "", false);
  builder.Finish();
  return true;
}

bool Content::LoadScene(World& world, const std::string& file) {
  auto text = Resources::LoadText(file);
  if (!text) {
    ReportContentProblem(file + ": scene file not found in " + Resources::ContentFolder());
    return false;
  }
  return LoadSceneText(world, *text, file);
}

GameObject* Content::TemplateFromText(World& world, std::string_view name, const std::string& text) {
  const std::string source = "templates/" + std::string(name) + ".json";
  auto& cache = TemplateCache();
  static std::set<std::string> loading;  // a template that places itself would never end
  // The set is shared by nested loads, so it also catches a loop through other templates: A places
  // B, B places A, and the second request for A stops here. The cache cannot catch this, as a
  // template enters it only when complete.
  if (loading.count(std::string(name))) {
    ReportContentProblem(source + ": the template places itself");
    return nullptr;
  }
  auto doc = ParseContent(text, source);
  if (!doc) return nullptr;
  loading.insert(std::string(name));
  GameObject* root = nullptr;
  {
    // This inner block ends the batch before the tree is marked persistent and cached.
    World::Batch batch(world);
    ContentBuilder builder(world, source);
    root = builder.Node(*doc, nullptr, "", true);
    builder.Finish();
  }
  loading.erase(std::string(name));
  // A failed template is not cached, so the next request reads it again.
  if (!root) return nullptr;
  root->MarkPersistent();
  cache[{&world, std::string(name)}] = root;
  return root;
}

GameObject* Content::Template(World& world, std::string_view name) {
  auto& cache = TemplateCache();
  auto it = cache.find({&world, std::string(name)});
  // An entry whose object is gone tests false, and the template is then loaded anew.
  if (it != cache.end() && it->second) return it->second.Get();
  // A refused name looks the same to the caller as a missing file; Instantiate logs both as an
  // unknown template.
  if (!Resources::IsSafePath(name)) return nullptr;
  auto text = Resources::LoadText("templates/" + std::string(name) + ".json");
  if (!text) return nullptr;
  return TemplateFromText(world, name, *text);
}

GameObject* Content::Instantiate(World& world, std::string_view name, Vector3 position, Quaternion rotation,
                                 GameObject* parent) {
  GameObject* t = Template(world, name);
  if (!t) {
    Log::Error("No template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return world.Instantiate(*t, position, rotation, parent);
}

ENGINE_RUN_STATE(ContentProblemsAndTemplates, [] {
  Content::ResetProblemCount();
  // The keys are bare world pointers, so an entry left behind could match a later world created at
  // the same address.
  TemplateCache().clear();
});

}  // namespace engine

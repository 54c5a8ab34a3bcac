// project.json: the layer names, the scenes in build order and the first scene of a run.
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/scene/content_reader.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"
#include "platform/storage/resources.h"

namespace engine {
namespace {
std::string g_firstScene;
}  // namespace

using Json = nlohmann::json;

bool Content::LoadProject(World& world) {
  auto text = Resources::LoadText("project.json");
  if (!text) {
    Log::Error("project.json not found in the content folder " + Resources::ContentFolder());
    return false;
  }
  auto doc = ParseContent(*text, "project.json");
  if (!doc) return false;
  if (!doc->is_object()) {
    ReportContentProblem("project.json: the project file is one JSON object {\"scenes\": [...], ...}");
    return false;
  }
  Layers::ResetNames();
  if (doc->contains("layers") && (*doc)["layers"].is_object()) {
    for (const auto& [key, name] : (*doc)["layers"].items()) {
      int layer = -1;
      try {
        layer = std::stoi(key);
      } catch (...) {
      }
      if (layer < 0 || layer >= Layers::kCount || !name.is_string()) {
        ReportContentProblem("project.json: layers." + key + ": a layer is a number 0..31 with a name");
        continue;
      }
      Layers::SetName(layer, name.get<std::string>());
    }
  }
  g_firstScene.clear();
  if (doc->contains("scenes") && (*doc)["scenes"].is_array()) {
    for (const auto& s : (*doc)["scenes"]) {
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("index") ||
          !s["index"].is_number_integer()) {
        ReportContentProblem("project.json: scenes: each scene is {\"name\": ..., \"index\": ...}");
        continue;
      }
      std::string name = s["name"].get<std::string>();
      if (g_firstScene.empty()) g_firstScene = name;
      std::string file = "scenes/" + name + ".json";
      world.scenes().Register(name, s["index"].get<int>(), [file](World& w) { Content::LoadScene(w, file); });
    }
  }
  if (doc->contains("firstScene") && (*doc)["firstScene"].is_string()) g_firstScene = (*doc)["firstScene"].get<std::string>();
  return true;
}

const std::string& Content::FirstScene() { return g_firstScene; }

}  // namespace engine

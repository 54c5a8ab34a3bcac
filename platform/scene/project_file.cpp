// project.json: the layer names, the layer pairs that never touch, the scenes in build order and the first scene of a run.
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/scene/content_reader.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"
#include "platform/storage/resources.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string g_firstScene;

// A layer by name or number; -1 (reported) when there is none.
int ReadLayer(const Json& value, const std::string& place) {
  if (value.is_number_integer()) {
    int layer = value.get<int>();
    if (layer >= 0 && layer < Layers::kCount) return layer;
  } else if (value.is_string()) {
    int layer = Layers::NameToLayer(value.get<std::string>());
    if (layer >= 0) return layer;
    ReportContentProblem("project.json: " + place + ": unknown layer \"" + value.get<std::string>() + "\"");
    return -1;
  }
  ReportContentProblem("project.json: " + place + ": a layer is a name or a number 0..31");
  return -1;
}

// "ignoredLayerCollisions": [["Bullet", "Bullet"], ["PlayerHitBox", "Player"]]: pairs that never touch.
void ReadIgnoredLayerCollisions(const Json& pairs) {
  if (!pairs.is_array()) {
    ReportContentProblem("project.json: ignoredLayerCollisions: a list of layer pairs [[\"A\", \"B\"], ...]");
    return;
  }
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string place = "ignoredLayerCollisions[" + std::to_string(i) + "]";
    const Json& pair = pairs[i];
    if (!pair.is_array() || pair.size() != 2) {
      ReportContentProblem("project.json: " + place + ": a pair of layers [\"A\", \"B\"]");
      continue;
    }
    int a = ReadLayer(pair[0], place), b = ReadLayer(pair[1], place);
    if (a >= 0 && b >= 0) Layers::SetCollide(a, b, false);
  }
}

}  // namespace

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
  Layers::Reset();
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
  if (doc->contains("ignoredLayerCollisions")) ReadIgnoredLayerCollisions((*doc)["ignoredLayerCollisions"]);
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

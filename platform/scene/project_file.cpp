// project.json: the layer names, the layer pairs that never touch, the scenes in build order and the first scene of a run.
#include <charconv>
#include <climits>
#include <cstdint>
#include <map>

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

// Stays empty until ReadScenes accepts a scene.
std::string g_firstScene;

// A layer by name or number; -1 (reported) when there is none.
int ReadLayer(const Json& value, const std::string& place) {
  // Unsigned comes first because nlohmann::json counts an unsigned number as an integer too. The
  // comparison is made at 64 bits: cut to an int, 4294967304 would become layer 8.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() < std::uint64_t(Layers::kCount)) return static_cast<int>(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    // Read at full width: a number beyond an int must not wrap round to a layer.
    const std::int64_t layer = value.get<std::int64_t>();
    if (layer >= 0 && layer < Layers::kCount) return static_cast<int>(layer);
  } else if (value.is_string()) {
    int layer = Layers::NameToLayer(value.get<std::string>());
    if (layer >= 0) return layer;
    ReportContentProblem("project.json: " + place + ": unknown layer \"" + value.get<std::string>() + "\"");
    return -1;
  }
  // Reached by numbers out of range as well as by values of another kind, such as 32, -1, 1.5 or
  // null.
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
    // Both members are read even when the first is bad, so a pair with two mistakes gets two
    // reports.
    int a = ReadLayer(pair[0], place), b = ReadLayer(pair[1], place);
    if (a >= 0 && b >= 0) Layers::SetCollide(a, b, false);
  }
}

// 1. "scenes" is a list. 2. Each is {"name": text, "index": whole number}, with a name and an
// index no other scene has. 3. Each registered scene loads scenes/NAME.json; the first one is
// the first scene unless "firstScene" says otherwise.
void ReadScenes(World& world, const Json& doc) {
  // A missing list is reported but doesn't fail the load: LoadProject goes on to firstScene and
  // still returns true.
  if (!doc.contains("scenes") || !doc["scenes"].is_array()) {
    ReportContentProblem("project.json: scenes: a list of {\"name\": ..., \"index\": ...} is needed");
    return;
  }
  const Json& scenes = doc["scenes"];
  // Each map leads from a value to the position of the scene that took it first, so that the
  // report of a duplicate can point there.
  std::map<std::string, size_t> names;
  std::map<long long, size_t> indices;
  for (size_t i = 0; i < scenes.size(); ++i) {
    const Json& s = scenes[i];
    const std::string where = "project.json: scenes[" + std::to_string(i) + "]: ";
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("index") ||
        !s["index"].is_number_integer()) {
      ReportContentProblem(where + "each scene is {\"name\": ..., \"index\": ...}");
      continue;
    }
    const std::string name = s["name"].get<std::string>();
    const Json& at = s["index"];
    // Checked before get<int>(), which would convert a larger number without complaint: 2147483647
    // passes and 2147483648 is refused.
    const bool inRange = at.is_number_unsigned()
                             ? at.get<std::uint64_t>() <= INT_MAX
                             : at.get<std::int64_t>() >= INT_MIN && at.get<std::int64_t>() <= INT_MAX;
    if (!inRange) {
      ReportContentProblem(where + "index: out of the range of an int");
      continue;
    }
    const int index = s["index"].get<int>();
    // emplace leaves an existing entry alone and hands it back, so the earlier scene keeps the
    // name and this one is skipped.
    if (auto [at, fresh] = names.emplace(name, i); !fresh) {
      ReportContentProblem(where + "the name \"" + name + "\" is already scenes[" + std::to_string(at->second) + "]'s");
      continue;
    }
    if (auto [at, fresh] = indices.emplace(index, i); !fresh) {
      ReportContentProblem(where + "the index " + std::to_string(index) + " is already scenes[" +
                           std::to_string(at->second) + "]'s");
      continue;
    }
    // The first scene in list order to pass the checks, whatever its index: if B with index 1 is
    // listed before A with index 0, B is the first scene.
    if (g_firstScene.empty()) g_firstScene = name;
    std::string file = "scenes/" + name + ".json";
    // The path is captured by value because the builder outlives this loop. Content::LoadScene
    // runs when the world switches to the scene, not while the project is read.
    world.scenes().Register(name, index, [file](World& w) { Content::LoadScene(w, file); });
  }
}

}  // namespace

// Returns false only when the file can't be used as a whole: not found, not parsed or not an
// object. Those exits come before the layers and the first scene are touched, so the earlier
// values stay. Past them a bad entry is reported and passed over, and the result is true.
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
  // Clears what an earlier project set, or the layers and pairs this one doesn't mention would
  // keep their old values. The built-in names stay unless the file renames their numbers.
  Layers::Reset();
  if (doc->contains("layers") && !(*doc)["layers"].is_object())
    ReportContentProblem("project.json: layers: an object of layer numbers and names {\"8\": \"Player\", ...}");
  if (doc->contains("layers") && (*doc)["layers"].is_object()) {
    for (const auto& [key, name] : (*doc)["layers"].items()) {
      // The whole key is the number: "8" names layer 8; "8x", " 8" and "99999999999" name none.
      int layer = -1;
      const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
      // Both tests are needed: "8x" gives 8 without an error but ends at the x, while
      // "99999999999" is read to its end and fails only through ec.
      if (ec != std::errc() || end != key.data() + key.size()) layer = -1;
      if (layer < 0 || layer >= Layers::kCount || !name.is_string()) {
        ReportContentProblem("project.json: layers." + key + ": a layer is a number 0..31 with a name");
        continue;
      }
      Layers::SetName(layer, name.get<std::string>());
    }
  }
  // Must follow the layer names, since a pair may use a name set just above.
  if (doc->contains("ignoredLayerCollisions")) ReadIgnoredLayerCollisions((*doc)["ignoredLayerCollisions"]);
  // ReadScenes fills this only while it is empty, so without the clear a second load would keep
  // the earlier project's scene.
  g_firstScene.clear();
  ReadScenes(world, *doc);
  // Must follow ReadScenes, because Has looks among the registered scenes. A bad value is reported
  // and leaves the first accepted scene in place.
  if (doc->contains("firstScene")) {
    const Json& first = (*doc)["firstScene"];
    if (!first.is_string()) {
      ReportContentProblem("project.json: firstScene: must be the name of a scene");
    } else if (!world.scenes().Has(first.get<std::string>())) {
      ReportContentProblem("project.json: firstScene: no scene named \"" + first.get<std::string>() + "\"");
    } else {
      g_firstScene = first.get<std::string>();
    }
  }
  return true;
}

const std::string& Content::FirstScene() { return g_firstScene; }

}  // namespace engine

/*
 * Turns the JSON text of an animation clip into an AnimClip and shares loaded clips through one
 * cache. Load settles the path's spelling and asks the cache, which was given Parse to build clips
 * from text. Parse reads the curves before the length, because the latest key time is the default
 * length. A faulty curve is reported and left out while the rest of the clip still loads; Parse
 * returns null only when the document itself cannot be read.
 */
#include "platform/anim/anim_clip_file.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/anim/anim_file_reader.h"
#include "platform/core/json_reader.h"
#include "platform/scene/content_reader.h"
#include "platform/storage/resources.h"

namespace engine {
namespace {

using nlohmann::json;

class ClipReader : public anim_detail::AnimFileReader {
 public:
  using AnimFileReader::AnimFileReader;

  // True means the curve has at least one key and its keys are in time order, which Parse needs
  // for keys.back() and ClipCurve::Sample for its search. On false the curve may hold the keys
  // read so far, so the caller must drop it.
  bool Keys(const json& list, ClipCurve& curve, const std::string& where) const {
    if (!list.is_array() || list.empty()) {
      Problem(where, "keys is not a list of keys");
      return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const json& k = list[i];
      std::string here = where + " keys[" + std::to_string(i) + "]";
      ClipKey key;
      if (k.is_array() && k.size() == 2 && k[0].is_number()) {
        key.time = k[0].get<float>();
        // Vector looks its value up by member name, so the bare list is wrapped first: [0.5, [1,
        // 2, 3]] gives {"value": [1, 2, 3]}.
        json holder = {{"value", k[1]}};
        if (!Vector(holder, "value", key.value, here)) return false;
      } else if (k.is_object() && k.contains("value")) {
        key.time = Number(k, "time", 0, here);
        if (!Vector(k, "value", key.value, here)) return false;
      } else {
        Problem(here, "a key is [time, [x, y, z]] or {\"time\": t, \"value\": [x, y, z]}");
        return false;
      }
      // Equal times pass, so two keys at 1.0 make the value jump there.
      if (!curve.keys.empty() && key.time < curve.keys.back().time) {
        Problem(here, "keys are not in time order");
        return false;
      }
      curve.keys.push_back(key);
    }
    return true;
  }

  // Without needsPath, as for the root curve, path and property are not read and keep their
  // defaults: the object itself and its position.
  bool Curve(const json& c, ClipCurve& out, const std::string& where, bool needsPath) const {
    if (!c.is_object()) {
      Problem(where, "not an object");
      return false;
    }
    if (needsPath) {
      if (!c.contains("path") || !c["path"].is_string()) {
        Problem(where, "needs a \"path\"");
        return false;
      }
      out.path = c["path"].get<std::string>();
      if (c.contains("property") && !ReadEnum(c["property"], out.property)) {
        Problem(where, "property " + c["property"].dump() + " is not position, rotation or scale");
        return false;
      }
    }
    if (c.contains("interpolation") && !ReadEnum(c["interpolation"], out.interpolation)) {
      Problem(where, "interpolation " + c["interpolation"].dump() + " is not linear or smooth");
      return false;
    }
    // A missing "keys" becomes a JSON null, which Keys rejects as not a list.
    return Keys(c.value("keys", json()), out, where);
  }
};

anim_detail::AnimFileCache<AnimClip>& Cache() {
  static anim_detail::AnimFileCache<AnimClip> cache("Animation clip", AnimClipFile::Parse);
  return cache;
}

}  // namespace

std::shared_ptr<const AnimClip> AnimClipFile::Parse(const std::string& text, const std::string& source) {
  ClipReader reader("Animation clip", source);
  std::optional<json> read = anim_detail::ReadAnimDocument(text, "Animation clip", source);
  if (!read) return nullptr;
  const json& doc = *read;
  auto clip = std::make_shared<AnimClip>();
  clip->name = source;
  clip->loop = reader.Flag(doc, "loop", false, "clip");
  float lastKey = 0;
  if (doc.contains("curves")) {
    const json& list = doc["curves"];
    if (!list.is_array()) reader.Problem("clip", "curves is not a list");
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
      ClipCurve c;
      if (!reader.Curve(list[i], c, "curves[" + std::to_string(i) + "]", true)) continue;
      lastKey = std::max(lastKey, c.keys.back().time);
      clip->curves.push_back(std::move(c));
    }
  }
  if (doc.contains("rootCurve")) {
    ClipCurve root;
    if (reader.Curve(doc["rootCurve"], root, "rootCurve", false)) {
      lastKey = std::max(lastKey, root.keys.back().time);
      clip->rootCurve = std::move(root);
    }
  }
  // Curves ending at 0.8 and 2.5 give a default length of 2.5; with no key after 0 it is 1.
  clip->length = reader.Number(doc, "length", lastKey > 0 ? lastKey : 1, "clip");
  if (clip->length <= 0) {
    reader.Problem("clip", "length must be above 0");
    clip->length = 1;
  }
  for (ClipCurve& c : clip->curves) c.wraps = clip->loop;
  if (doc.contains("rootVelocity")) reader.Vector(doc, "rootVelocity", clip->rootVelocity, "clip");
  clip->rootTurn = reader.Number(doc, "rootTurn", 0, "clip");
  if (doc.contains("events")) reader.Events(doc["events"], clip->events, "clip");
  return clip;
}

std::shared_ptr<const AnimClip> AnimClipFile::Load(std::string_view path) {
  // One entry per clip, whether its path is written with ".json" or without.
  std::string key(path);
  // The size test comes first because size() - 5 is unsigned and would wrap round on a shorter
  // path.
  if (key.size() < 5 || key.compare(key.size() - 5, 5, ".json") != 0) key += ".json";
  return Cache().Load(key);
}

// Clips already handed out live on through their holders' shared pointers.
void AnimClipFile::ClearCache() { Cache().Clear(); }

}  // namespace engine

#pragma once
// What the readers of animation content files (graphs and clips) share: problems logged with the
// file and the item (and counted by the content check), and the values they read.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/anim/anim_clip.h"
#include "platform/scene/field_traits.h"

namespace engine::anim_detail {

class AnimFileReader {
 public:
  AnimFileReader(std::string kind, std::string source) : kind_(std::move(kind)), source_(std::move(source)) {}

  void Problem(const std::string& where, const std::string& what) const;

  template <class E>
  bool ReadEnum(const nlohmann::json& in, E& out) const {
    if (!in.is_string()) return false;
    auto names = EngineEnumNames(E{});
    for (size_t i = 0; i < names.size(); ++i)
      if (in.get<std::string>() == names[i]) return out = static_cast<E>(i), true;
    return false;
  }

  float Number(const nlohmann::json& node, const char* key, float fallback, const std::string& where) const;
  bool Flag(const nlohmann::json& node, const char* key, bool fallback, const std::string& where) const;
  // A list of three numbers at `key`; false (and a problem) when it is something else.
  bool Vector(const nlohmann::json& node, const char* key, Vector3& out, const std::string& where) const;
  bool Event(const nlohmann::json& e, AnimEvent& out, const std::string& where) const;
  // Events of a state or a clip, those that read well.
  void Events(const nlohmann::json& list, std::vector<AnimEvent>& out, const std::string& where) const;

  const std::string& Source() const { return source_; }

 private:
  std::string kind_;
  std::string source_;
};

// The JSON object of a file's text; nothing (and a problem) when it is not valid JSON or not an
// object. `kind` names the file's kind in the problem ("Animation graph").
std::optional<nlohmann::json> ReadAnimDocument(const std::string& text, const std::string& kind,
                                               const std::string& source);

// Files of one kind read once from the content folder and kept by path.
template <class T>
class AnimFileCache {
 public:
  using Parser = std::function<std::shared_ptr<const T>(const std::string& text, const std::string& source)>;
  AnimFileCache(std::string kind, Parser parse) : kind_(std::move(kind)), parse_(std::move(parse)) {}

  std::shared_ptr<const T> Load(std::string_view path) {
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    std::optional<std::string> text = LoadText(path);
    if (!text) return nullptr;
    auto file = parse_(*text, std::string(path));
    if (file) files_[std::string(path)] = file;
    return file;
  }
  void Clear() { files_.clear(); }

 private:
  std::optional<std::string> LoadText(std::string_view path) const;  // a problem when there is none
  std::string kind_;
  Parser parse_;
  std::map<std::string, std::shared_ptr<const T>, std::less<>> files_;
};

std::optional<std::string> LoadAnimText(std::string_view path, const std::string& kind);

template <class T>
std::optional<std::string> AnimFileCache<T>::LoadText(std::string_view path) const {
  return LoadAnimText(path, kind_);
}

}  // namespace engine::anim_detail

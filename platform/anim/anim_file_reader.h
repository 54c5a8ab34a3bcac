#pragma once
// What the readers of animation content files (graphs and clips) share: problems logged with the
// file and the item (and counted by the content check), and the values they read.
#include <string>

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

}  // namespace engine::anim_detail

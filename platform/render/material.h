#pragma once
// A surface look: a base colour and an optional texture picture (a resource path, see
// platform/storage/resources.h). Renderers keep a list of them, set from content or by the game.
#include <string>

#include "platform/core/math.h"
#include "platform/scene/type_registry.h"

namespace engine {

struct Material {
  ENGINE_RECORD(Material)
  std::string Name;
  Color Tint = Color::White();
  std::string Texture;  // resource path of a PNG picture; empty for a plain colour

  bool operator==(const Material&) const = default;
  static void Describe(TypeBuilder<Material>& t);
};

}  // namespace engine

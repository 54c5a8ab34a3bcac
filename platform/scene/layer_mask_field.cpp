// Layer masks in content: a list of layer names from the project file, or the raw bits.
#include <nlohmann/json.hpp>

#include "platform/scene/field_io.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/layers.h"

namespace engine {

void FieldTraits<LayerMask>::Save(const LayerMask& m, nlohmann::json& out, FieldWriter&) {
  out = nlohmann::json::array();
  for (int i = 0; i < Layers::kCount; ++i) {
    if (!m.Contains(i)) continue;
    const std::string& name = Layers::LayerToName(i);
    if (name.empty()) {
      out = m.value;  // an unnamed layer in the mask: keep the raw bits
      return;
    }
    out.push_back(name);
  }
}

void FieldTraits<LayerMask>::Load(LayerMask& m, const nlohmann::json& in, FieldReader& r) {
  if (in.is_number_integer()) {
    m.value = in.get<uint32_t>();
    return;
  }
  if (!in.is_array()) return r.WrongType("a list of layer names", in);
  LayerMask out;
  for (const auto& name : in) {
    if (!name.is_string()) return r.WrongType("a list of layer names", in);
    int layer = Layers::NameToLayer(name.get<std::string>());
    if (layer < 0) {
      r.Problem("unknown layer \"" + name.get<std::string>() + "\"");
      continue;
    }
    out.value |= 1u << layer;
  }
  m = out;
}

}  // namespace engine

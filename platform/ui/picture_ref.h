#pragma once
// A picture by its content path (an image's sprite, an icon). Content files write the path;
// the picture is read from the content folder when first asked for, and kept.
#include <memory>
#include <string>

#include "platform/scene/field_traits.h"
#include "platform/storage/resources.h"

namespace engine {

struct PictureRef {
  std::string path;

  PictureRef() = default;
  PictureRef(std::string p) : path(std::move(p)) {}
  bool Empty() const { return path.empty(); }
  // The picture, or null (with a warning from the loader for a bad file) when there is none.
  std::shared_ptr<const Picture> Get() const;
  bool operator==(const PictureRef& other) const { return path == other.path; }
};

template <>
struct FieldTraits<PictureRef> : ValueFieldTraits<PictureRef> {
  static void Save(const PictureRef& v, nlohmann::json& out, FieldWriter&) { out = v.path; }
  static void Load(PictureRef& v, const nlohmann::json& in, FieldReader& r);
};

}  // namespace engine

/*
 * Turns a content path into a shared picture through one cache common to all references, and reads
 * such paths from content files.
 */
#include "platform/ui/picture_ref.h"

#include <map>

namespace engine {

std::shared_ptr<const Picture> PictureRef::Get() const {
  static std::map<std::string, std::shared_ptr<const Picture>, std::less<>> cache;
  if (path.empty()) return nullptr;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<const Picture> picture;
  if (auto loaded = Resources::LoadPicture(path)) picture = std::make_shared<const Picture>(std::move(*loaded));
  // A failed load is kept as null too, so later calls don't try that path again.
  cache[path] = picture;
  return picture;
}

void FieldTraits<PictureRef>::Load(PictureRef& v, const nlohmann::json& in, FieldReader& r) {
  if (in.is_null()) {
    v.path.clear();
    return;
  }
  if (!in.is_string()) return r.WrongType("a picture path", in);
  std::string path = in.get<std::string>();
  // A rejected path, like a wrong type, leaves the previous value in place.
  if (!path.empty() && !Resources::IsSafePath(path))
    return r.Problem("picture path \"" + path + "\" leaves the content folder");
  v.path = path;
}

}  // namespace engine

// Object trees back to content nodes, the inverse of loading.
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/scene/content.h"
#include "platform/scene/field_io.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The inverse of loading: references inside the saved tree as paths from its root.
class ContentWriter : public FieldWriter {
 public:
  // Keeps a reference to the root, which must outlive the writer.
  explicit ContentWriter(const GameObject& root) : root_(root) {}
  Json ReferenceTo(Object* target) override {
    // A null reference is saved as JSON null, which loading reads as clearing the field.
    if (!target) return nullptr;
    if (auto* o = dynamic_cast<GameObject*>(target)) return PathOf(*o);
    if (auto* c = dynamic_cast<Component*>(target)) return {{"object", PathOf(c->gameObject())}, {"component", c->GetType().name}};
    return nullptr;
  }

 private:
  Json PathOf(const GameObject& o) {
    // The root of another template has no path in this tree, so it is written by template name.
    // When that root is the one being saved, it is an ordinary object of the file and gets its
    // path.
    if (o.IsTemplate() && !o.Parent() && &o != &root_) return {{"template", o.Name()}};
    return o.Path();
  }
  const GameObject& root_;
};

}  // namespace

// Builds the node depth first, with one writer for the whole tree. Tag, layer, active and enabled
// are written only when they differ from "Untagged", 0, true and true; the transform is always
// written, in local values, because children are nested inside their parent's node.
Json Content::SaveNode(const GameObject& root) {
  ContentWriter writer(root);
  std::function<Json(const GameObject&)> node = [&](const GameObject& o) {
    const Transform& t = o.transform();
    Json j;
    j["name"] = o.Name();
    if (o.Tag() != "Untagged") j["tag"] = o.Tag();
    const std::string& layerName = Layers::LayerToName(o.Layer());
    // A layer without a name is written as its number, so that it is not lost.
    if (o.Layer() != 0) j["layer"] = layerName.empty() ? Json(o.Layer()) : Json(layerName);
    if (!o.ActiveSelf()) j["active"] = false;
    Vector3 p = t.LocalPosition(), e = t.LocalEulerAngles(), s = t.LocalScale();
    j["position"] = {p.x, p.y, p.z};
    j["rotation"] = {e.x, e.y, e.z};
    j["scale"] = {s.x, s.y, s.z};
    Json components = Json::array();
    for (const auto& c : o.Components()) {
      // A destroyed component can still be in the list; saving it would bring it back on load.
      if (c->IsDestroyed()) continue;
      Json cj = {{"type", c->GetType().name}};
      if (!c->Enabled()) cj["enabled"] = false;
      Json fields = Json::object();
      SaveFields(c->GetType(), c.get(), fields, writer);
      // A type that has no fields leaves the record empty, and the key is then omitted.
      if (!fields.empty()) cj["fields"] = std::move(fields);
      components.push_back(std::move(cj));
    }
    if (!components.empty()) j["components"] = std::move(components);
    Json children = Json::array();
    for (const GameObject* child : o.Children()) children.push_back(node(*child));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
  };
  return node(root);
}

}  // namespace engine

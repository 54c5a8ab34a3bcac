/*
 * JSON nodes become objects in two passes. Node creates the tree, applies each object's own keys
 * and adds components, but only queues their fields and overrides in pending_; Finish loads that
 * queue and then runs the checks gathered in checks_. The delay lets a field refer to an object
 * that comes later in the file, so Finish must follow the last Node. reader_ holds the object path
 * and component named in problem reports, and has to be set again whenever the work moves to
 * another object.
 */
#include "platform/scene/content_builder.h"

#include "platform/scene/content.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/layers.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Scene fields are texts or named enums: they save without references.
class PlainWriter final : public FieldWriter {
 public:
  Json ReferenceTo(Object*) override { return nullptr; }
};

}  // namespace

void ContentBuilder::CheckSceneNames(const Component& c) {
  if (world_.scenes().Names().empty()) return;  // no project read: nothing to compare with
  PlainWriter writer;
  for (const FieldInfo* f : c.GetType().AllFields()) {
    if (!f->namesScene) continue;
    Json value;
    // Going through the field's own save gives text for strings and named enums alike, without
    // knowing the field's type here.
    f->save(&c, value, writer);
    // An empty name passes, as no scene has been chosen.
    if (!value.is_string() || value.get<std::string>().empty() || world_.scenes().Has(value.get<std::string>()))
      continue;
    FieldReader::Scope scope(reader_, f->name);
    reader_.Problem("no scene named \"" + value.get<std::string>() + "\" in the project");
  }
}

// Returns null for a node that cannot be built, and its children are then skipped too. Other
// problems are reported and the object is still made. An empty parentPath stands for the top
// level.
GameObject* ContentBuilder::Node(const Json& node, GameObject* parent, const std::string& parentPath, bool templateRoot) {
  reader_.objectPath = parentPath;
  reader_.component.clear();
  if (!node.is_object()) {
    reader_.WrongType("an object {\"name\": ...}", node);
    return nullptr;
  }
  std::string name = "Object";
  if (node.contains("name")) {
    if (node["name"].is_string()) {
      name = node["name"].get<std::string>();
    } else {
      reader_.WrongType("a name", node["name"]);
    }
  }
  GameObject* o = nullptr;
  if (node.contains("template")) {
    if (!node["template"].is_string()) {
      reader_.WrongType("a template name", node["template"]);
      return nullptr;
    }
    std::string templateName = node["template"].get<std::string>();
    if (templateRoot) {
      reader_.Problem("a template cannot start from another template (\"" + templateName + "\")");
      return nullptr;
    }
    GameObject* source = Content::Template(world_, templateName);
    reader_.objectPath = parentPath;
    reader_.component.clear();
    if (!source) {
      reader_.Problem("no template named \"" + templateName + "\"");
      return nullptr;
    }
    o = world_.Instantiate(*source, parent);
    // Without this test a node that gives no name would rename its copy to the default "Object".
    // It has to come before the paths below are built from the name.
    if (node.contains("name")) o->SetName(name);
    // The copy's components never pass through Components, which queues the checks for added ones,
    // so theirs are queued here. They run in Finish, after any overrides are loaded.
    AddCopyChecks(*o, parentPath.empty() ? o->Name() : parentPath + "/" + o->Name());
  } else {
    o = templateRoot ? world_.CreateTemplate(name) : world_.CreateObject(name, parent);
  }
  const std::string path = parentPath.empty() ? o->Name() : parentPath + "/" + o->Name();
  // Top-level objects only: paths in references start from these.
  if (!parent) reader_.roots.push_back(o);
  reader_.objectPath = path;

  for (const auto& [key, value] : node.items()) {
    FieldReader::Scope scope(reader_, key);
    // These keys are handled before or after the loop. They are listed so that the last branch can
    // report any other key as unknown.
    if (key == "name" || key == "template" || key == "components" || key == "children" || key == "overrides") continue;
    if (key == "tag") {
      if (value.is_string()) o->SetTag(value.get<std::string>());
      else reader_.WrongType("a tag", value);
    } else if (key == "layer") {
      SetLayer(*o, value);
    } else if (key == "active") {
      if (value.is_boolean()) o->SetActive(value.get<bool>());
      else reader_.WrongType("a bool", value);
    } else if (key == "position" || key == "scale") {
      // Scale starts at 1, so an axis that Load leaves unset does not flatten the object to
      // nothing.
      Vector3 v(key == "scale" ? 1.0f : 0.0f);
      FieldTraits<Vector3>::Load(v, value, reader_);
      if (key == "position") o->transform().SetLocalPosition(v);
      else o->transform().SetLocalScale(v);
    } else if (key == "rotation") {
      Quaternion q = o->transform().LocalRotation();
      FieldTraits<Quaternion>::Load(q, value, reader_);
      o->transform().SetLocalRotation(q);
    } else {
      reader_.Problem("unknown key of an object");
    }
  }

  if (node.contains("components")) Components(*o, node["components"], path);
  // Comes after the components, so an override can name one just added, and its fields are queued
  // later and win. It comes before the children, so relative paths reach only what the template
  // brought.
  if (node.contains("overrides")) Overrides(*o, node["overrides"], path);
  if (node.contains("children")) {
    const Json& children = node["children"];
    if (!children.is_array()) {
      // Set again because Components and Overrides may have left the reader on another object or
      // component.
      reader_.objectPath = path;
      reader_.component.clear();
      FieldReader::Scope scope(reader_, "children");
      reader_.WrongType("a list of objects", children);
    } else {
      for (const Json& child : children) Node(child, o, path, false);
    }
  }
  return o;
}

// Entries load in the order they were queued, so the last one wins where two set the same field of
// a component.
void ContentBuilder::Finish() {
  for (auto& p : pending_) {
    Component* c = p.component.Get();
    // The component may have been destroyed since it was queued.
    if (!c) continue;
    reader_.objectPath = p.objectPath;
    reader_.component = p.typeName;
    LoadFields(c->GetType(), c, p.fields, reader_);
    CheckSceneNames(*c);
  }
  // Each type's own check, once the whole file is read.
  for (auto& p : checks_) {
    // A separate loop, so a check that looks at other components finds their fields loaded as
    // well.
    Component* c = p.component.Get();
    if (!c) continue;
    reader_.objectPath = p.objectPath;
    reader_.component = c->GetType().name;
    c->GetType().check(*c, reader_);
  }
  pending_.clear();
  checks_.clear();
  reader_.component.clear();
}

// Walks the whole copy and builds paths the way Node does: a copy "Enemy 2" with Body and Gun
// below it gives "Enemy 2/Body/Gun".
void ContentBuilder::AddCopyChecks(GameObject& o, const std::string& path) {
  for (const auto& c : o.Components())
    if (c->GetType().check) checks_.push_back({c.get(), path});
  for (int i = 0; i < o.transform().ChildCount(); ++i) {
    GameObject& child = o.transform().GetChild(i).gameObject();
    AddCopyChecks(child, path + "/" + child.Name());
  }
}

// A layer that is refused leaves the object on the one it had.
void ContentBuilder::SetLayer(GameObject& o, const Json& value) {
  if (value.is_number_integer()) {
    int layer = value.get<int>();
    if (layer < 0 || layer >= Layers::kCount) return reader_.Problem("layer " + std::to_string(layer) + " is outside 0..31");
    o.SetLayer(layer);
  } else if (value.is_string()) {
    int layer = Layers::NameToLayer(value.get<std::string>());
    if (layer < 0) return reader_.Problem("unknown layer \"" + value.get<std::string>() + "\"");
    o.SetLayer(layer);
  } else {
    reader_.WrongType("a layer name or number", value);
  }
}

void ContentBuilder::Components(GameObject& o, const Json& list, const std::string& path) {
  reader_.objectPath = path;
  if (!list.is_array()) {
    FieldReader::Scope scope(reader_, "components");
    return reader_.WrongType("a list of components", list);
  }
  // A bad entry is reported and passed over; the rest of the list is still added.
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    reader_.component.clear();
    FieldReader::Scope scope(reader_, "components[" + std::to_string(i) + "]");
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      reader_.WrongType("a component {\"type\": ..., \"fields\": {...}}", entry);
      continue;
    }
    std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
      reader_.Problem("unknown component type \"" + typeName + "\"");
      continue;
    }
    if (!type->create) {
      reader_.Problem("component type \"" + typeName + "\" cannot be created");
      continue;
    }
    Component* c = o.AddComponent(*type);
    // Queued even when the entry has no fields, so a component left at its defaults is checked
    // too.
    if (type->check) checks_.push_back({c, path});
    if (entry.contains("enabled")) {
      // Takes effect at once, unlike the fields, which wait for Finish.
      if (entry["enabled"].is_boolean()) c->SetEnabled(entry["enabled"].get<bool>());
      else reader_.WrongType("a bool", entry["enabled"]);
    }
    for (const auto& [key, value] : entry.items())
      if (key != "type" && key != "enabled" && key != "fields") reader_.Problem("unknown key \"" + key + "\" of a component");
    if (entry.contains("fields")) pending_.push_back({c, typeName, entry["fields"], path});
  }
}

void ContentBuilder::Overrides(GameObject& o, const Json& overrides, const std::string& path) {
  reader_.objectPath = path;
  reader_.component.clear();
  if (!overrides.is_object()) {
    FieldReader::Scope scope(reader_, "overrides");
    return reader_.WrongType("{\"relative/path\": {\"Component\": {fields}}}", overrides);
  }
  for (const auto& [relative, components] : overrides.items()) {
    // An empty relative path means the placed object itself.
    GameObject* target = &o;
    if (!relative.empty()) {
      Transform* t = o.transform().Find(relative);
      if (!t) {
        reader_.Problem("the template has no object at \"" + relative + "\"");
        continue;
      }
      target = &t->gameObject();
    }
    const std::string targetPath = relative.empty() ? path : path + "/" + relative;
    if (!components.is_object()) {
      reader_.objectPath = targetPath;
      reader_.WrongType("{\"Component\": {fields}}", components);
      continue;
    }
    for (const auto& [typeName, fields] : components.items()) {
      Component* found = nullptr;
      // With two components of the same type on the object, the first one takes the override.
      for (const auto& c : target->Components())
        if (c->GetType().name == typeName) {
          found = c.get();
          break;
        }
      if (!found) {
        reader_.objectPath = targetPath;
        reader_.Problem("no component " + typeName + " to override");
        continue;
      }
      // The copy already holds the template's values; Finish loads these fields over them.
      pending_.push_back({found, typeName, fields, targetPath});
    }
  }
}

}  // namespace engine

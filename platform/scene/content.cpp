#include "platform/scene/content.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>

#include "platform/core/log.h"
#include "platform/scene/field_io.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"
#include "platform/storage/resources.h"

namespace engine {
namespace {

using Json = nlohmann::json;

int g_problems = 0;
std::string g_firstScene;

std::map<std::pair<const World*, std::string>, Ref<GameObject>>& TemplateCache() {
  static std::map<std::pair<const World*, std::string>, Ref<GameObject>> cache;
  return cache;
}

// Reports problems with their place and resolves references against the file's own objects.
class ContentReader : public FieldReader {
 public:
  ContentReader(World& world, std::string file) : world_(world), file_(std::move(file)) {}

  std::string objectPath;
  std::string component;
  std::vector<GameObject*> roots;  // the file's top-level objects: where paths start

  const std::string& File() const { return file_; }

  void Problem(const std::string& what) override {
    ++g_problems;
    std::string place = file_;
    if (!objectPath.empty()) place += ": " + objectPath;
    std::string field = FieldPath();
    if (!component.empty()) {
      place += ": " + component + (field.empty() ? "" : "." + field);
    } else if (!field.empty()) {
      place += ": " + field;
    }
    Log::Error(place + ": " + what);
  }

  Object* ResolveReference(const Json& ref) override {
    if (ref.is_string()) return ResolvePath(ref.get<std::string>());
    if (ref.is_object() && ref.contains("template") && ref["template"].is_string()) {
      std::string name = ref["template"].get<std::string>();
      GameObject* t = Content::Template(world_, name);
      if (!t) Problem("no template named \"" + name + "\"");
      return t;
    }
    if (ref.is_object() && ref.contains("object") && ref["object"].is_string()) {
      GameObject* o = ResolvePath(ref["object"].get<std::string>());
      if (!o || !ref.contains("component")) return o;
      if (!ref["component"].is_string()) {
        WrongType("a component type name", ref["component"]);
        return nullptr;
      }
      std::string typeName = ref["component"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Find(typeName);
      if (!type) {
        Problem("unknown component type \"" + typeName + "\"");
        return nullptr;
      }
      Component* c = o->GetComponent(*type);
      if (!c) Problem("no " + typeName + " on \"" + ref["object"].get<std::string>() + "\"");
      return c;
    }
    WrongType("a reference (a path, {\"object\": path, \"component\": type} or {\"template\": name})", ref);
    return nullptr;
  }

  GameObject* ResolvePath(const std::string& path) {
    std::string_view rest = path;
    size_t slash = rest.find('/');
    std::string_view first = rest.substr(0, slash);
    for (GameObject* root : roots) {
      if (!Ref<GameObject>(root) || root->Name() != first) continue;
      if (slash == std::string_view::npos) return root;
      if (Transform* t = root->transform().Find(rest.substr(slash + 1))) return &t->gameObject();
    }
    Problem("no object at \"" + path + "\"");
    return nullptr;
  }

 private:
  World& world_;
  std::string file_;
};

// Builds the objects of one file: first every object and component, then every field, so that
// references may point anywhere in the file. Lifecycle calls wait until all of it is done.
class Builder {
 public:
  Builder(World& world, std::string file) : world_(world), reader_(world, std::move(file)) {}

  GameObject* Node(const Json& node, GameObject* parent, const std::string& parentPath, bool templateRoot) {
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
      if (node.contains("name")) o->SetName(name);
    } else {
      o = templateRoot ? world_.CreateTemplate(name) : world_.CreateObject(name, parent);
    }
    const std::string path = parentPath.empty() ? o->Name() : parentPath + "/" + o->Name();
    if (!parent) reader_.roots.push_back(o);
    reader_.objectPath = path;

    for (const auto& [key, value] : node.items()) {
      FieldReader::Scope scope(reader_, key);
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
    if (node.contains("overrides")) Overrides(*o, node["overrides"], path);
    if (node.contains("children")) {
      const Json& children = node["children"];
      if (!children.is_array()) {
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

  // Second pass: every field, now that every object of the file exists.
  void Finish() {
    for (auto& p : pending_) {
      Component* c = p.component.Get();
      if (!c) continue;
      reader_.objectPath = p.objectPath;
      reader_.component = p.typeName;
      LoadFields(c->GetType(), c, p.fields, reader_);
    }
    pending_.clear();
    reader_.component.clear();
  }

  ContentReader& Reader() { return reader_; }

 private:
  struct Pending {
    Ref<Component> component;
    std::string typeName;
    Json fields;
    std::string objectPath;
  };

  void SetLayer(GameObject& o, const Json& value) {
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

  void Components(GameObject& o, const Json& list, const std::string& path) {
    reader_.objectPath = path;
    if (!list.is_array()) {
      FieldReader::Scope scope(reader_, "components");
      return reader_.WrongType("a list of components", list);
    }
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
      if (entry.contains("enabled")) {
        if (entry["enabled"].is_boolean()) c->SetEnabled(entry["enabled"].get<bool>());
        else reader_.WrongType("a bool", entry["enabled"]);
      }
      for (const auto& [key, value] : entry.items())
        if (key != "type" && key != "enabled" && key != "fields") reader_.Problem("unknown key \"" + key + "\" of a component");
      if (entry.contains("fields")) pending_.push_back({c, typeName, entry["fields"], path});
    }
  }

  void Overrides(GameObject& o, const Json& overrides, const std::string& path) {
    reader_.objectPath = path;
    reader_.component.clear();
    if (!overrides.is_object()) {
      FieldReader::Scope scope(reader_, "overrides");
      return reader_.WrongType("{\"relative/path\": {\"Component\": {fields}}}", overrides);
    }
    for (const auto& [relative, components] : overrides.items()) {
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
        pending_.push_back({found, typeName, fields, targetPath});
      }
    }
  }

  World& world_;
  ContentReader reader_;
  std::vector<Pending> pending_;
};

// The inverse of loading: references inside the saved tree as paths from its root.
class ContentWriter : public FieldWriter {
 public:
  explicit ContentWriter(const GameObject& root) : root_(root) {}
  Json ReferenceTo(Object* target) override {
    if (!target) return nullptr;
    if (auto* o = dynamic_cast<GameObject*>(target)) return PathOf(*o);
    if (auto* c = dynamic_cast<Component*>(target)) return {{"object", PathOf(c->gameObject())}, {"component", c->GetType().name}};
    return nullptr;
  }

 private:
  Json PathOf(const GameObject& o) {
    if (o.IsTemplate() && !o.Parent() && &o != &root_) return {{"template", o.Name()}};
    return o.Path();
  }
  const GameObject& root_;
};

std::optional<Json> Parse(const std::string& text, const std::string& source) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    ++g_problems;
    Log::Error(source + ": not valid JSON: " + e.what());
    return std::nullopt;
  }
}

}  // namespace

bool Content::LoadSceneText(World& world, const std::string& text, const std::string& source) {
  auto doc = Parse(text, source);
  if (!doc) return false;
  const Json* objects = &*doc;
  if (doc->is_object() && doc->contains("objects")) objects = &(*doc)["objects"];
  if (!objects->is_array()) {
    ++g_problems;
    Log::Error(source + ": a scene file is {\"objects\": [...]}");
    return false;
  }
  World::Batch batch(world);
  Builder builder(world, source);
  for (const Json& node : *objects) builder.Node(node, nullptr, "", false);
  builder.Finish();
  return true;
}

bool Content::LoadScene(World& world, const std::string& file) {
  auto text = Resources::LoadText(file);
  if (!text) {
    ++g_problems;
    Log::Error(file + ": scene file not found in " + Resources::ContentFolder());
    return false;
  }
  return LoadSceneText(world, *text, file);
}

GameObject* Content::TemplateFromText(World& world, std::string_view name, const std::string& text) {
  const std::string source = "templates/" + std::string(name) + ".json";
  auto& cache = TemplateCache();
  static std::set<std::string> loading;  // a template that places itself would never end
  if (loading.count(std::string(name))) {
    ++g_problems;
    Log::Error(source + ": the template places itself");
    return nullptr;
  }
  auto doc = Parse(text, source);
  if (!doc) return nullptr;
  loading.insert(std::string(name));
  GameObject* root = nullptr;
  {
    World::Batch batch(world);
    Builder builder(world, source);
    root = builder.Node(*doc, nullptr, "", true);
    builder.Finish();
  }
  loading.erase(std::string(name));
  if (!root) return nullptr;
  root->MarkPersistent();
  cache[{&world, std::string(name)}] = root;
  return root;
}

GameObject* Content::Template(World& world, std::string_view name) {
  auto& cache = TemplateCache();
  auto it = cache.find({&world, std::string(name)});
  if (it != cache.end() && it->second) return it->second.Get();
  if (!Resources::IsSafePath(name)) return nullptr;
  auto text = Resources::LoadText("templates/" + std::string(name) + ".json");
  if (!text) return nullptr;
  return TemplateFromText(world, name, *text);
}

GameObject* Content::Instantiate(World& world, std::string_view name, Vector3 position, Quaternion rotation,
                                 GameObject* parent) {
  GameObject* t = Template(world, name);
  if (!t) {
    Log::Error("No template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return world.Instantiate(*t, position, rotation, parent);
}

Json Content::SaveNode(const GameObject& root) {
  ContentWriter writer(root);
  std::function<Json(const GameObject&)> node = [&](const GameObject& o) {
    const Transform& t = o.transform();
    Json j;
    j["name"] = o.Name();
    if (o.Tag() != "Untagged") j["tag"] = o.Tag();
    const std::string& layerName = Layers::LayerToName(o.Layer());
    if (o.Layer() != 0) j["layer"] = layerName.empty() ? Json(o.Layer()) : Json(layerName);
    if (!o.ActiveSelf()) j["active"] = false;
    Vector3 p = t.LocalPosition(), e = t.LocalEulerAngles(), s = t.LocalScale();
    j["position"] = {p.x, p.y, p.z};
    j["rotation"] = {e.x, e.y, e.z};
    j["scale"] = {s.x, s.y, s.z};
    Json components = Json::array();
    for (const auto& c : o.Components()) {
      if (c->IsDestroyed()) continue;
      Json cj = {{"type", c->GetType().name}};
      if (!c->Enabled()) cj["enabled"] = false;
      Json fields = Json::object();
      SaveFields(c->GetType(), c.get(), fields, writer);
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

bool Content::LoadProject(World& world) {
  auto text = Resources::LoadText("project.json");
  if (!text) {
    Log::Error("project.json not found in the content folder " + Resources::ContentFolder());
    return false;
  }
  auto doc = Parse(*text, "project.json");
  if (!doc || !doc->is_object()) return false;
  Layers::ResetNames();
  if (doc->contains("layers") && (*doc)["layers"].is_object()) {
    for (const auto& [key, name] : (*doc)["layers"].items()) {
      int layer = -1;
      try {
        layer = std::stoi(key);
      } catch (...) {
      }
      if (layer < 0 || layer >= Layers::kCount || !name.is_string()) {
        ++g_problems;
        Log::Error("project.json: layers." + key + ": a layer is a number 0..31 with a name");
        continue;
      }
      Layers::SetName(layer, name.get<std::string>());
    }
  }
  g_firstScene.clear();
  if (doc->contains("scenes") && (*doc)["scenes"].is_array()) {
    for (const auto& s : (*doc)["scenes"]) {
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("index") ||
          !s["index"].is_number_integer()) {
        ++g_problems;
        Log::Error("project.json: scenes: each scene is {\"name\": ..., \"index\": ...}");
        continue;
      }
      std::string name = s["name"].get<std::string>();
      if (g_firstScene.empty()) g_firstScene = name;
      std::string file = "scenes/" + name + ".json";
      world.scenes().Register(name, s["index"].get<int>(), [file](World& w) { Content::LoadScene(w, file); });
    }
  }
  if (doc->contains("firstScene") && (*doc)["firstScene"].is_string()) g_firstScene = (*doc)["firstScene"].get<std::string>();
  return true;
}

const std::string& Content::FirstScene() { return g_firstScene; }

int Content::ProblemCount() { return g_problems; }
void Content::ResetProblemCount() { g_problems = 0; }

int CheckAllContent() {
  Content::ResetProblemCount();
  std::vector<std::string> scenes;
  {
    World world;
    if (!Content::LoadProject(world)) return Content::ProblemCount() + 1;
    scenes = world.scenes().Names();
  }
  for (const std::string& scene : scenes) {
    World world;
    Content::LoadProject(world);
    Log::Info("Checking scene " + scene);
    Content::LoadScene(world, "scenes/" + scene + ".json");
  }
  namespace fs = std::filesystem;
  fs::path dir = fs::path(Resources::ContentFolder()) / "templates";
  std::error_code ec;
  if (fs::is_directory(dir, ec)) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      fs::path rel = fs::relative(entry.path(), dir, ec);
      rel.replace_extension();
      names.push_back(rel.generic_string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      World world;
      Content::LoadProject(world);
      Log::Info("Checking template " + name);
      Content::Template(world, name);  // its problems are counted as it loads
    }
  }
  return Content::ProblemCount();
}

}  // namespace engine

#pragma once
// Builds the objects of one content file: first every object and component, then every field, so
// that references may point anywhere in the file. Lifecycle calls wait until all of it is done.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/content_reader.h"
#include "platform/scene/handle.h"

namespace engine {

class Component;
class GameObject;
class World;

class ContentBuilder {
 public:
  ContentBuilder(World& world, std::string file) : world_(world), reader_(world, std::move(file)) {}

  // One node and its children; a template root when `templateRoot`.
  GameObject* Node(const nlohmann::json& node, GameObject* parent, const std::string& parentPath, bool templateRoot);
  // Second pass: every field, now that every object of the file exists.
  void Finish();

 private:
  struct Pending {
    Ref<Component> component;
    std::string typeName;
    nlohmann::json fields;
    std::string objectPath;
  };

  // A component whose type checks its content once the file is read: each one the file adds, and
  // each one of the template copies it places (with what the file adds to them, a copy is what
  // the check must see).
  struct ToCheck {
    Ref<Component> component;
    std::string objectPath;
  };

  void AddCopyChecks(GameObject& copy, const std::string& path);
  void SetLayer(GameObject& o, const nlohmann::json& value);
  // Each field that names a scene names one of the project's.
  void CheckSceneNames(const Component& c);
  void Components(GameObject& o, const nlohmann::json& list, const std::string& path);
  void Overrides(GameObject& o, const nlohmann::json& overrides, const std::string& path);

  World& world_;
  ContentReader reader_;
  std::vector<Pending> pending_;
  std::vector<ToCheck> checks_;
};

}  // namespace engine

#pragma once
// Scenes and templates as data files in the content folder.
//
// A scene file ("scenes/<Name>.json") is {"objects": [node, ...]}; a template file
// ("templates/<Name>.json") is one node. A node:
//   {"name": "Enemy", "tag": "Enemy", "layer": "Enemy", "active": true,
//    "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Healthmanager", "enabled": true, "fields": {"MaxHealth": 300}}],
//    "children": [node, ...]}
// or a placed template, with overrides of its components' fields by relative path:
//   {"template": "Enemy", "name": "Enemy 2", "position": [4, 0, 9],
//    "overrides": {"": {"Healthmanager": {"MaxHealth": 500}}, "Body/Gun": {"Launcher": {...}}}}
// References in fields: "Path/To/Object" (from the file's roots), {"object": path, "component":
// "Type"}, {"template": "Name"}. Bad content is reported with the file, the object path and the
// field, and loading goes on without that item.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace engine {

class GameObject;
class World;

class Content {
 public:
  // Reads project.json (layer names, scenes) and registers every scene with the world.
  static bool LoadProject(World& world);
  // Builds a scene file's objects into the world; false when the file cannot be read or parsed.
  static bool LoadScene(World& world, const std::string& file);
  static bool LoadSceneText(World& world, const std::string& text, const std::string& source);

  // The template's detached tree, read once per world and kept across scene loads.
  static GameObject* Template(World& world, std::string_view name);
  static GameObject* Instantiate(World& world, std::string_view name, Vector3 position, Quaternion rotation,
                                 GameObject* parent = nullptr);
  // A template from text (tests and tools); kept under `name` like a file's.
  static GameObject* TemplateFromText(World& world, std::string_view name, const std::string& text);

  // An object tree as a node, the inverse of loading (references written as paths).
  static nlohmann::json SaveNode(const GameObject& root);

  // The scene a run starts in when none is asked for (project.json "firstScene", else the first).
  static const std::string& FirstScene();

  // Problems reported since the last reset (the content check counts them).
  static int ProblemCount();
  static void ResetProblemCount();
  // While one lives, a problem already reported is not reported or counted again.
  struct DistinctProblems {
    DistinctProblems();
    ~DistinctProblems();
  };
};

// Loads every scene of the project and every template file; returns the number of problems.
int CheckAllContent();
// Reads one file of the content folder ("scenes/Demo.json", "templates/Enemy.json",
// "project.json", a package's settings file) as CheckAllContent does; returns its problems, or
// -1 when the check reads no such file on its own.
int CheckContentFile(const std::string& file);

// A settings file of a package that CheckAllContent reads too ("ads.json"): `read` reads it as
// the game would, and each warning or error it logs counts as a problem.
void AddContentCheck(std::string file, std::function<void()> read);

}  // namespace engine

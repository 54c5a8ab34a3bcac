#pragma once
// The reading side of content files, shared by scenes, templates and the project file: problems
// reported with their place and counted, references resolved against the file's own objects.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/field_io.h"

namespace engine {

class GameObject;
class World;

// Logs one content problem and counts it for the content check.
void ReportContentProblem(const std::string& message);
// Counts a problem that its reader has logged already (a package's settings file).
void CountContentProblem();

// The document in `text`; a syntax error is reported against `source`.
std::optional<nlohmann::json> ParseContent(const std::string& text, const std::string& source);

// Reports problems with their place and resolves references against the file's own objects.
class ContentReader : public FieldReader {
 public:
  ContentReader(World& world, std::string file) : world_(world), file_(std::move(file)) {}

  std::string objectPath;
  std::string component;
  std::vector<GameObject*> roots;  // the file's top-level objects: where paths start

  const std::string& File() const { return file_; }

  void Problem(const std::string& what) override;
  Object* ResolveReference(const nlohmann::json& ref) override;
  GameObject* ResolvePath(const std::string& path);

 private:
  World& world_;
  std::string file_;
};

}  // namespace engine

// The content check: every scene of the project and every template file loaded once, each in a
// fresh world, with the problems counted.
#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/scene/content.h"
#include "platform/scene/content_reader.h"
#include "platform/scene/world.h"
#include "platform/storage/resources.h"

namespace engine {
namespace {

// The list lives inside the function so that it is built on the first call; AddContentCheck can
// then be called even while other files' statics are still being set up.
std::vector<std::pair<std::string, std::function<void()>>>& Checks() {
  static std::vector<std::pair<std::string, std::function<void()>>> checks;
  return checks;
}

}  // namespace

void AddContentCheck(std::string file, std::function<void()> read) {
  Checks().emplace_back(std::move(file), std::move(read));
}

namespace {

// Reads one file of the content folder as the check does; false when it is none the check reads
// itself (animation files, read through the templates that name them).
bool ReadForCheck(const std::string& file) {
  if (file == "project.json") {
    World world;
    Content::LoadProject(world);
    return true;
  }
  if (file.starts_with("scenes/") && file.ends_with(".json")) {
    World world;
    Content::LoadProject(world);
    Log::Info("Checking scene " + file.substr(7, file.size() - 12));
    Content::LoadScene(world, file);
    return true;
  }
  if (file.starts_with("templates/") && file.ends_with(".json")) {
    const std::string name = file.substr(10, file.size() - 15);
    World world;
    Content::LoadProject(world);
    Log::Info("Checking template " + name);
    Content::Template(world, name);  // its problems are counted as it loads
    return true;
  }
  for (const auto& [checked, read] : Checks()) {
    if (checked != file) continue;
    Log::Info("Checking " + file);
    LogCapture log;
    read();
    // A package's reader logs its problems; each counts.
    const auto problems = log.Texts(LogLevel::Warning).size() + log.Texts(LogLevel::Error).size();
    for (std::size_t i = 0; i < problems; ++i) CountContentProblem();
    return true;
  }
  return false;
}

}  // namespace

int CheckContentFile(const std::string& file) {
  const int before = Content::ProblemCount();
  if (!ReadForCheck(file)) return -1;
  return Content::ProblemCount() - before;
}

int CheckAllContent() {
  RegisterLinkedLibraries();
  Content::ResetProblemCount();
  Content::DistinctProblems distinct;
  std::vector<std::string> scenes;
  {
    World world;
    if (!Content::LoadProject(world)) return Content::ProblemCount() + 1;
    scenes = world.scenes().Names();
  }
  for (const std::string& scene : scenes) ReadForCheck("scenes/" + scene + ".json");
  namespace fs = std::filesystem;
  fs::path dir = fs::path(Resources::ContentFolder()) / "templates";
  std::error_code ec;
  if (fs::is_directory(dir, ec)) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      names.push_back("templates/" + fs::relative(entry.path(), dir, ec).generic_string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) ReadForCheck(name);
  }
  for (const auto& check : Checks()) ReadForCheck(check.first);
  return Content::ProblemCount();
}

}  // namespace engine

// The content check: every scene of the project and every template file loaded once, each in a
// fresh world, with the problems counted.
#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/scene/content.h"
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

int CheckAllContent() {
  Content::ResetProblemCount();
  // Lives until the function returns, so a problem met again through a second scene or a repeated
  // project load adds nothing to the count.
  Content::DistinctProblems distinct;
  std::vector<std::string> scenes;
  {
    World world;
    // The extra one keeps the result above zero even if the failed load counted no problem itself.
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
      // "ui/button.json" becomes "ui/button", with forward slashes on every platform.
      rel.replace_extension();
      names.push_back(rel.generic_string());
    }
    // Directory order is unspecified; sorting gives each run the same log.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      World world;
      Content::LoadProject(world);
      Log::Info("Checking template " + name);
      Content::Template(world, name);  // its problems are counted as it loads
    }
  }
  int packageProblems = 0;
  for (const auto& [file, read] : Checks()) {
    Log::Info("Checking " + file);
    LogCapture log;
    read();
    // Warnings count here too, while ProblemCount grows only through ReportContentProblem.
    packageProblems += static_cast<int>(log.Texts(LogLevel::Warning).size() + log.Texts(LogLevel::Error).size());
  }
  return Content::ProblemCount() + packageProblems;
}

}  // namespace engine

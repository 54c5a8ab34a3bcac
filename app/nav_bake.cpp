/*
 * Writes the levels' navigation meshes to files, or tells which of those files are missing or
 * stale. Both entry points pass a callback to one shared walk, which loads the gameplay scene into
 * a fresh world for level 1, 2 and so on, steps it one frame and hands it over. The callbacks keep
 * the count of failures; the walk itself only tells whether the scene could be loaded.
 */
#include "app/nav_bake.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <stdlib.h>

#include "core/game_manager.h"
#include "level/vesk_game_controller.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/nav/nav_system.h"
#include "platform/scene/content.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A temporary data folder for the level starts, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shiftbot-nav-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern holds a real folder's name only after it
    // succeeds.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  const std::string& Path() const { return path_; }
  ~ScratchFolder() {
    std::error_code ignored;
    // path_ is empty when no folder was made. The error_code overload keeps a failed removal from
    // throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::string path_;
};

// Each level of the gameplay scene started in a world of its own, as a player starts it, and
// handed over after its first frame (the other levels gone); false when the scene is missing.
bool ForEachLevel(const std::function<void(engine::World&, int level)>& visit) {
  ScratchFolder folder;
  // The number of levels is known only from the loaded scene's controller, so the loop has no
  // bound of its own: with 3 levels a fourth world is loaded, 4 > 3 breaks, and visit has run for
  // 1, 2 and 3.
  for (int level = 1;; ++level) {
    engine::RunState::Reset();
    engine::DataFolder::SetOverride(folder.Path());
    engine::World world;
    if (!engine::Content::LoadProject(world) || !world.scenes().Has("GamePlay")) return false;
    game::GameManager::Instance().CurrentLevel = level;
    world.scenes().LoadScene("GamePlay");
    world.scenes().SwitchIfPending();
    const auto controllers = world.FindObjectsOfType<game::Vesk_GameController>();
    if (controllers.empty() || level > static_cast<int>(controllers.front()->Levels.size())) break;
    world.Step(kFrame);
    visit(world, level);
  }
  engine::RunState::Reset();
  return true;
}

}  // namespace

int BakeNavigation() {
  int failed = 0;
  const bool found = ForEachLevel([&](engine::World& world, int level) {
    const std::string file = game::Vesk_GameController::NavMeshFile(level);
    if (engine::NavSystem::Of(world).WriteBaked(file)) {
      std::printf("level %d: %s (%zu polygons)\n", level, file.c_str(), engine::NavSystem::Of(world).PolygonCount());
    } else {
      ++failed;
    }
  });
  if (!found) {
    std::fprintf(stderr, "shiftbot: the content has no gameplay scene\n");
    return 1;
  }
  return failed == 0 ? 0 : 1;
}

int CheckNavigation() {
  int problems = 0;
  ForEachLevel([&](engine::World& world, int level) {
    const std::string file = game::Vesk_GameController::NavMeshFile(level);
    switch (engine::NavSystem::Of(world).CheckBaked(file)) {
      case engine::NavMesh::Baked::Current:
        // Leaves only the callback, skipping the count below; the walk goes on to the next level.
        return;
      case engine::NavMesh::Baked::Stale:
        engine::Log::Error("Level " + std::to_string(level) + ": the navigation mesh " + file +
                           " is stale (the level changed since it was baked; run scripts/make-levels)");
        break;
      case engine::NavMesh::Baked::Missing:
        engine::Log::Error("Level " + std::to_string(level) + ": the navigation mesh " + file +
                           " is missing (run scripts/make-levels)");
        break;
    }
    ++problems;
  });
  return problems;
}

}  // namespace app

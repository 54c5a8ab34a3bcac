#pragma once
// A gameplay scene built in code for the level tests: a level controller on the object tagged
// "GameController", levels with spawn points and finish points, character slots with their
// controls, the dialogs, texts and sounds. Every test starts a fresh run (new data folder,
// initial game state, no progress record) and captures the log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/save_data.h"
#include "level/vesk_game_controller.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/platform_storage/temp_folder.h"

namespace level_test {

// What the scene is built with; `tweak` changes the controller's fields before it starts.
struct SceneSetup {
  int levels = 2;
  int objectives = 2;  // per level
  int slots = 2;
  bool timed = false;
  int minutes = 0;
  int seconds = 20;
  std::function<void(game::Vesk_GameController&)> tweak = nullptr;
};

// The objects of the built scene.
struct SceneObjects {
  game::Vesk_GameController* controller = nullptr;
  // Held by handle: the level start destroys the levels not chosen.
  std::vector<engine::Ref<engine::GameObject>> levelRoots, spawnPoints;
  std::vector<std::vector<engine::GameObject*>> finishPoints;  // per level, per objective
  std::vector<engine::GameObject*> players, controls;
  std::vector<engine::CanvasGroup*> groups;
  engine::GameObject *levelComplete = nullptr, *finalComplete = nullptr, *levelFailed = nullptr,
                     *reasonObject = nullptr, *gameExit = nullptr, *pauseMenu = nullptr, *helpScreen = nullptr,
                     *loadingScreen = nullptr, *timer = nullptr, *countDown = nullptr, *music = nullptr,
                     *sfxController = nullptr;
  engine::Text *timerText = nullptr, *instructionText = nullptr, *gameOverText = nullptr;
  engine::Image* gameOverLogo = nullptr;
};

// The instruction of objective `objective` (0-based) of level `level` (1-based).
std::string InstructionOf(int level, int objective);

class GamePlayScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;

  GamePlayScene();
  ~GamePlayScene() override;

  // Registers the gameplay scene (index 4) built with `setup` and an empty main menu
  // (index 1), loads the gameplay scene and runs its first frame: the level starts.
  void StartLevel(SceneSetup setup = {});
  // Frames of kFrame real seconds until `seconds` have passed.
  void Run(float seconds);
  // Log lines at information level and above, in order, since the last Clear.
  std::vector<std::string> Lines() const { return log.Texts(); }

  game::GameManager& Game() const { return game::GameManager::Instance(); }
  // Clips of the sounds playing now, in the order they started.
  std::vector<std::string> SoundsPlaying();
  game::Vesk_GameController& Controller() const { return *scene.controller; }

  storage_test::TempFolder folder;
  engine::World world;
  engine::LogCapture log;
  SceneSetup setup;
  SceneObjects scene;

 private:
  void Build();
};

}  // namespace level_test

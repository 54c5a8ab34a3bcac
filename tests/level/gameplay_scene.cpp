/*
 * Builds the level scene in code and drives it frame by frame. StartLevel stores the setup and
 * loads a registered scene whose callback is Build, so the objects appear during the scene switch,
 * and the step that follows is the controller's first frame. Build keeps the objects in `scene`
 * and wires the same pointers into the controller, so a test can act through Game() or
 * Controller() and read the result from the objects. Run then moves time on in steps of kFrame.
 * Game state that the start depends on, such as the chosen level, has to be set before StartLevel.
 */
#include "tests/level/gameplay_scene.h"

#include "platform/audio/audio_system.h"
#include "platform/core/run_state.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"

namespace level_test {

using engine::GameObject;

// The objective is counted from 0 but written from 1: InstructionOf(2, 0) gives "Level 2 objective
// 1". Build and the expectations share this text.
std::string InstructionOf(int level, int objective) {
  return "Level " + std::to_string(level) + " objective " + std::to_string(objective + 1);
}

GamePlayScene::GamePlayScene() {
  engine::RunState::Reset();
  engine::DataFolder::SetOverride(folder.Path());
  world.MakeCurrent();
}

GamePlayScene::~GamePlayScene() {
  // This body runs before the members are destroyed, so the run state is reset while the world and
  // the temporary folder still exist.
  engine::RunState::Reset();
}

void GamePlayScene::StartLevel(SceneSetup s) {
  setup = std::move(s);
  // Registered once per world. The callback reads `setup` when the scene loads, so a second
  // StartLevel builds with the new setup without registering again.
  if (!world.scenes().Has("GamePlay")) {
    world.scenes().Register("MainMenu", 1, [](engine::World&) {});
    world.scenes().Register("GamePlay", 4, [this](engine::World&) { Build(); });
  }
  world.scenes().LoadScene("GamePlay");
  world.scenes().SwitchIfPending();
  world.Step(kFrame);
}

void GamePlayScene::Run(float seconds) {
  // Whole frames only: Run(0.75f) makes three steps, Run(0.3f) two, and Run(0) none. The small
  // margin keeps a rounding error in `seconds` from adding a frame.
  for (float passed = 0; passed < seconds - 1e-4f; passed += kFrame) world.Step(kFrame);
}

std::vector<std::string> GamePlayScene::SoundsPlaying() {
  std::vector<std::string> clips;
  if (engine::NullAudioBackend* backend = engine::AudioSystem::Of(world).NullBackend())
    for (const auto& [id, voice] : backend->Voices()) clips.push_back(voice.clip);
  return clips;
}

void GamePlayScene::Build() {
  // Clears what an earlier load left; the lists below are filled with push_back and would
  // otherwise keep the old entries in front.
  scene = SceneObjects{};
  auto make = [this](const std::string& name, bool active = true, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    o->SetActive(active);
    return o;
  };

  GameObject* holder = make("GameController");
  holder->SetTag("GameController");
  scene.sfxController = make("SFXController");
  scene.sfxController->transform().SetPosition({0, 5, 0});

  // Panels and texts: every panel open, so the level start has something to close.
  scene.levelComplete = make("LevelComplete");
  scene.finalComplete = make("FinalComplete");
  scene.levelFailed = make("LevelFailed");
  scene.reasonObject = make("ReasonObject", false);
  scene.gameExit = make("GameExit");
  scene.pauseMenu = make("PauseMenu");
  scene.helpScreen = make("HelpScreen");
  scene.loadingScreen = make("LoadingScreen");
  scene.timer = make("Timer");
  scene.timerText = make("TimerText", true, scene.timer)->AddComponent<engine::Text>();
  scene.instructionText = make("InstructionText")->AddComponent<engine::Text>();
  scene.gameOverText = make("GameOverText", true, scene.reasonObject)->AddComponent<engine::Text>();
  scene.gameOverLogo = make("GameOverLogo", true, scene.reasonObject)->AddComponent<engine::Image>();
  scene.countDown = make("CountDown", false);
  scene.music = make("Music");

  auto* controller = holder->AddComponent<game::Vesk_GameController>();
  scene.controller = controller;
  controller->PreviousScene = game::Scenes::MainMenu;
  controller->NextScene = game::Scenes::GamePlay;
  controller->PlayableLevels = setup.levels;
  controller->ReasonBased = true;
  // Both delays are whole numbers of frames (6 and 4 of 0.25 s), so a test can check the frame
  // just before a dialog opens and the one that opens it.
  controller->GameWinDelay = 1.5f;
  controller->GameLooseDelay = 1;
  controller->SequenceID = 2;

  auto& ui = controller->Game_Elements;
  ui.LevelComplete = scene.levelComplete;
  ui.FinalComplete = scene.finalComplete;
  ui.LevelFailed = scene.levelFailed;
  ui.ReasonObject = scene.reasonObject;
  ui.GameOverLogo = scene.gameOverLogo;
  ui.GameOverText = scene.gameOverText;
  ui.GameExit = scene.gameExit;
  ui.PauseMenu = scene.pauseMenu;
  ui.HelpScreen = scene.helpScreen;
  ui.LoadingScreen = scene.loadingScreen;
  ui.Timer = scene.timer;
  ui.Timer_txt = scene.timerText;
  ui.InstructionText = scene.instructionText;

  auto& sfx = controller->SFX_Elements;
  sfx.BGMusicLoops = {scene.music};
  sfx.LevelCompleteSFX = engine::AudioClip::Make("level complete", 2);
  sfx.LevelFailedSFX = engine::AudioClip::Make("level failed", 2);
  sfx.CountDown = scene.countDown;

  // The position in this list is the reason number given to GameLoose: 0 for destroyed, 1 for time
  // up.
  controller->States = {{engine::PictureRef("Icons/killed.png"), "You were destroyed"},
                        {engine::PictureRef("Icons/time_up.png"), "Time is up"}};

  // Character slots: even slots have canvas-group controls, odd slots a controls object.
  for (int k = 0; k < setup.slots; ++k) {
    GameObject* player = make("Player " + std::to_string(k));
    GameObject* groupObject = make("ControlsGroup " + std::to_string(k));
    GameObject* controlsObject = make("ControlsObject " + std::to_string(k));
    auto* group = groupObject->AddComponent<engine::CanvasGroup>();
    scene.players.push_back(player);
    scene.groups.push_back(group);
    scene.controls.push_back(controlsObject);
    game::Player_Attributes slot;
    slot.PlayerObject = player;
    // Both kinds of controls are wired in each slot and only the flags differ, so a tweak can
    // change the kind by setting a flag.
    slot.isCanvasGroup = k % 2 == 0;
    slot._PlayerControlsGroup = group;
    slot.isGameObject = k % 2 == 1;
    slot._PlayerControlsObject = controlsObject;
    controller->Players.push_back(slot);
  }

  // Levels: a root with its finish points (all shown), and a spawn point beside it.
  for (int l = 1; l <= setup.levels; ++l) {
    GameObject* root = make("Level " + std::to_string(l), false);
    GameObject* spawn = make("Spawn " + std::to_string(l));
    spawn->transform().SetPositionAndRotation({10.0f * l, 0, 3}, engine::math::Euler(0, 90, 0));
    scene.levelRoots.push_back(root);
    scene.spawnPoints.push_back(spawn);
    // Added even when the level has no objectives, so that finishPoints keeps one entry per level.
    scene.finishPoints.emplace_back();
    game::Level_Data level;
    level.LevelObject = root;
    level.PrimaryPlayer.SpawnPoint = spawn;
    level.isTimeBased = setup.timed;
    level.Minutes = setup.minutes;
    level.Seconds = setup.seconds;
    for (int j = 0; j < setup.objectives; ++j) {
      GameObject* finish = make("Finish " + std::to_string(l) + "." + std::to_string(j + 1), true, root);
      scene.finishPoints.back().push_back(finish);
      level.Objectives.push_back({finish, InstructionOf(l, j)});
    }
    controller->Levels.push_back(level);
  }

  // Runs last, so a tweak can index the levels and slots, and nothing here overwrites its changes.
  if (setup.tweak) setup.tweak(*controller);
}

}  // namespace level_test

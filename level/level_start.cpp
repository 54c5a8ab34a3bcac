// The level start: keep only the chosen level, place the chosen character, show the first
// objective and start the countdown.
#include <string>

#include "core/game_manager.h"
#include "core/initialize_game.h"
#include "core/save_data.h"
#include "level/countdown_text.h"
#include "level/level_events.h"
#include "level/level_messages.h"
#include "level/scene_switches.h"
#include "level/vesk_game_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/packages/ads/ad_sdk.h"
#include "platform/scene/world.h"
#include "platform/storage/resources.h"
#include "platform/time/clock.h"

namespace game {

namespace {
constexpr int kLevelStartRewardedVideo = 3;
constexpr int kFxAudioPriority = 128;
constexpr float kTickSeconds = 1.0f;
}  // namespace

Level_Data* Vesk_GameController::RunningLevel() {
  const int index = currentLevel - 1;
  if (index < 0 || index >= static_cast<int>(Levels.size())) return nullptr;
  return &Levels[static_cast<size_t>(index)];
}

void Vesk_GameController::Start() {
  GameManager& game = GameManager::Instance();
  // 1. A fresh outcome, the world running and the sound on.
  game.GameStatus.reset();
  engine::Time::SetTimeScale(1);
  engine::AudioListener::SetPause(false);
  // 2. A rewarded video ready for the reward buttons.
  if (engine::ads::AdSdk* sdk = engine::ads::AdSdk::Instance()) sdk->LoadRewardedVideo(kLevelStartRewardedVideo);
  // 3. The choices made in the menus.
  currentLevel = StartLevel = game.CurrentLevel;
  currentPlayer = game.CurrentPlayer;
  // 4. The countdown display, for timed levels only.
  Level_Data* level = RunningLevel();
  isTimerEnabled = level && level->isTimeBased;
  SetActive(Game_Elements.Timer, isTimerEnabled);
  // 5. The progress record, loaded once per run.
  if (!game.Initialized) InitializeGame();
  // A level number without a level in the list leaves nothing to start.
  if (!level) {
    engine::Log::Error("Level->" + std::to_string(currentLevel) + " has not been defined in the inspector !");
    return;
  }
  // 6.-9. Panels, sound source, character and level content.
  if (const SaveData* record = SaveData::Instance()) coinsAtStart_ = record->Coins;
  InitializeLevel();
  InitializeAudio(nullptr, "FX_AudioSource");
  FX_AudioSource = world().Find("FX_AudioSource");
  SpawnPlayers();
  ActivateLevel();
  // 10. The first objective.
  if (!level->Objectives.empty()) ActivateFinishPoint();
  // 11. The countdown, once the introduction is put away: a first tick then, and one a second.
  if (isTimerEnabled) StartRoutine(StartCountdown());
  // 12. The level start is logged.
  LogLevelEvent(GameplayEventName(game.CurrentLevel, "_started"), currentLevel);
}

engine::Routine Vesk_GameController::StartCountdown() {
  // The full time shows while the introduction is read.
  const int whole = static_cast<int>(LevelTime);
  if (engine::Text* text = Game_Elements.Timer_txt.Get()) text->SetText(CountdownText(whole / 60, whole % 60));
  while (engine::GameObject* intro = Game_Elements.Introduction.Get()) {
    if (!intro->ActiveInHierarchy()) break;
    co_await engine::NextFrame{};
  }
  InvokeRepeating(kGameTimer, 0, kTickSeconds);
}

void Vesk_GameController::InitializeLevel() {
  Level_Data* running = RunningLevel();
  if (!running) return;
  Level_Data& level = *running;
  // 1. Time runs at normal speed.
  engine::Time::SetTimeScale(1);
  // 2. Every panel closed.
  SetActive(Game_Elements.LevelComplete, false);
  SetActive(Game_Elements.FinalComplete, false);
  SetActive(Game_Elements.LevelFailed, false);
  for (const auto& row : Game_Elements.CoinsEarned)
    if (engine::Text* text = row.Get()) text->gameObject().SetActive(false);
  SetActive(Game_Elements.GameExit, false);
  SetActive(Game_Elements.LoadingScreen, false);
  SetActive(Game_Elements.PauseMenu, false);
  SetActive(Game_Elements.HelpScreen, false);
  // 3. Every character hidden with its controls.
  for (const Player_Attributes& slot : Players) {
    SetActive(slot.PlayerObject, false);
    ShowControls(slot, false);
  }
  if (Players.empty()) engine::Log::Error("No Players have been assigned in the inspector !");
  // 4. Every finish point hidden until its objective comes up.
  for (size_t i = 0; i < level.Objectives.size(); ++i) {
    const Objectives_Info& objective = level.Objectives[i];
    SetActive(objective.FinishPoint, false);
    if (objective.Instruction.empty())
      engine::Log::Warning("Please write insctruction for Level->" + std::to_string(GameManager::Instance().CurrentLevel) +
                           " Objective->" + std::to_string(i + 1) + " in the inspector !");
  }
  if (level.Objectives.empty()) engine::Log::Error("No Objectives have been defined in the inspector !");
  // 5. Items moved to their places, not activated.
  for (const ItemSpawner& item : level.Items) SetPlayerPosition(item.Item.Get(), item.SpawnPoint.Get());
  // 6. A level that gives rewards must say which.
  if (level.GiveReward && level.RewardLevels.empty())
    engine::Log::Error("No Rewards have been defined in the inspector !");
}

void Vesk_GameController::InitializeAudio(engine::GameObject* /*obj*/, const std::string& name) {
  engine::GameObject* parent = world().Find("SFXController");
  AudioSource_Parent = parent;
  if (!parent) engine::Log::Error("The scene has no object named SFXController !");
  engine::GameObject* source = world().CreateObject(name, parent);
  if (parent) source->transform().SetPositionAndRotation(parent->transform().Position(), parent->transform().Rotation());
  source->AddComponent<engine::AudioSource>()->SetPriority(kFxAudioPriority);
}

void Vesk_GameController::SpawnPlayers() {
  const int slots = static_cast<int>(Players.size());
  if (slots > 0 && currentPlayer < slots) {
    if (currentPlayer >= 0) {
      Level_Data* level = RunningLevel();
      SetPlayerPosition(Players[static_cast<size_t>(currentPlayer)].PlayerObject.Get(),
                        level ? level->PrimaryPlayer.SpawnPoint.Get() : nullptr);
      SwitchPlayer(currentPlayer, true);
    } else {
      engine::Log::Error(std::to_string(currentPlayer) + " Index not found");
    }
  } else if (slots > 0) {
    engine::Log::Error("Player->" + std::to_string(currentPlayer) + " has not been assigned in the inspector !");
  }
}

void Vesk_GameController::ActivateLevel() {
  // 1. Only the chosen level's content stays.
  for (size_t i = 0; i < Levels.size(); ++i) {
    Level_Data& entry = Levels[i];
    if (static_cast<int>(i) == currentLevel - 1) {
      SetActive(entry.LevelObject, true);
      continue;
    }
    if (engine::GameObject* spawn = entry.PrimaryPlayer.SpawnPoint.Get()) world().Destroy(spawn);
    if (engine::GameObject* root = entry.LevelObject.Get()) world().Destroy(root);
  }
  // 2.-4. Its baked navigation mesh, its objectives open and its countdown full.
  Level_Data* level = RunningLevel();
  if (!level) return;
  engine::NavMesh::UseBaked(NavMeshFile(currentLevel));
  GameManager::Instance().Objectives = ObjectivesLeft = static_cast<int>(level->Objectives.size());
  LevelTime = static_cast<float>(level->CountdownSeconds());
}

std::string Vesk_GameController::NavMeshFile(int level) {
  return engine::Resources::ContentFolder() + "/templates/Levels/Level" + std::to_string(level) + ".nav";
}

void Vesk_GameController::SetPlayerPosition(engine::GameObject* Player, engine::GameObject* Position) {
  if (!Player || !Position) return;
  Player->transform().SetPositionAndRotation(Position->transform().Position(), Position->transform().Rotation());
}

}  // namespace game

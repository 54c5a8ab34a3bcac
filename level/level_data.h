#pragma once
// What one level of the gameplay scene is made of: its content root, where the character
// starts, the items moved into place, the objectives in order, the countdown and the
// time-based reward table. All of it is set with the scene content.
#include <string>
#include <vector>

#include "level/reward_data.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace game {

// Where the chosen character starts: a placement in the scene (its world position and rotation).
struct PlayerSpawn {
  ENGINE_RECORD(PlayerSpawn)
  engine::Ref<engine::GameObject> SpawnPoint;

  static void Describe(engine::TypeBuilder<PlayerSpawn>& t);
};

// A level item and the placement it is moved to when the level starts.
struct ItemSpawner {
  ENGINE_RECORD(ItemSpawner)
  engine::Ref<engine::GameObject> Item;
  engine::Ref<engine::GameObject> SpawnPoint;

  static void Describe(engine::TypeBuilder<ItemSpawner>& t);
};

// One objective: its finish point (optional), shown while it is the current one, and the
// instruction shown to the player meanwhile.
struct Objectives_Info {
  ENGINE_RECORD(Objectives_Info)
  engine::Ref<engine::GameObject> FinishPoint;
  std::string Instruction;

  static void Describe(engine::TypeBuilder<Objectives_Info>& t);
};

struct Level_Data {
  ENGINE_RECORD(Level_Data)
  // Root of the level's content: kept for the chosen level, destroyed for every other one.
  engine::Ref<engine::GameObject> LevelObject;
  PlayerSpawn PrimaryPlayer;
  std::vector<ItemSpawner> Items;
  // In the order they must be completed.
  std::vector<Objectives_Info> Objectives;
  // Runs against a countdown of Minutes * 60 + Seconds seconds.
  bool isTimeBased = false;
  int Minutes = 0;  // 0..60
  int Seconds = 0;  // 10..60
  // The reward table is evaluated when the level is won.
  bool GiveReward = false;
  std::vector<Reward_Data> RewardLevels;

  // Length of the countdown in seconds.
  int CountdownSeconds() const { return Seconds + Minutes * 60; }

  static void Describe(engine::TypeBuilder<Level_Data>& t);
};

}  // namespace game

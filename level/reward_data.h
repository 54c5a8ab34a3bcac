#pragma once
// The time-based reward table of a level: bands of remaining-time percentage, each with the
// rewards it reports when the level is won inside it.
#include <vector>

#include "platform/scene/field_traits.h"
#include "platform/scene/type_registry.h"

namespace game {

enum class RewardTypes { Coins = 0, Other = 1 };
ENGINE_ENUM_NAMES(RewardTypes, "Coins", "Other")

struct Reward_Info {
  ENGINE_RECORD(Reward_Info)
  RewardTypes RewardType = RewardTypes::Coins;
  int RewardAmount = 0;

  static void Describe(engine::TypeBuilder<Reward_Info>& t);
};

// A band of remaining-time percentage, bounds included.
struct Reward_Data {
  ENGINE_RECORD(Reward_Data)
  int MinTime = 0;  // 1..100
  int MaxTime = 0;  // 1..100
  std::vector<Reward_Info> RewardInfo;

  static void Describe(engine::TypeBuilder<Reward_Data>& t);
};

}  // namespace game

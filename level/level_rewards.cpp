// The time-based reward table: every band that holds the percentage of countdown left at the
// win reports its rewards in the log. Coins for a won level come from the kill tally.
#include <algorithm>
#include <cmath>
#include <string>

#include "level/vesk_game_controller.h"
#include "platform/core/log.h"

namespace game {

namespace {
// The whole percentage, cut towards zero; a countdown of no length counts as none left.
int WholePercent(float percent) {
  if (!std::isfinite(percent)) return 0;
  return static_cast<int>(std::clamp(percent, -1e9f, 1e9f));
}
}  // namespace

void Vesk_GameController::GiveRewards() {
  Level_Data* level = RunningLevel();
  if (!level) return;
  if (level->RewardLevels.empty()) {
    engine::Log::Error("No rewards have been defined in the inspector !");
    return;
  }
  for (size_t i = 0; i < level->RewardLevels.size(); ++i) CalculateRewardAmount(static_cast<int>(i));
}

void Vesk_GameController::CalculateRewardAmount(int index) {
  Level_Data* level = RunningLevel();
  if (!level || index < 0 || index >= static_cast<int>(level->RewardLevels.size())) return;
  // 1. Countdown left, in percent.
  TimePerct = LevelTime / static_cast<float>(level->CountdownSeconds()) * 100;
  // 2. Only inside the band, bounds included.
  const int percent = WholePercent(TimePerct);
  const Reward_Data& band = level->RewardLevels[static_cast<size_t>(index)];
  if (percent < band.MinTime || percent > band.MaxTime) return;
  // 3. Each of its rewards.
  for (size_t j = 0; j < band.RewardInfo.size(); ++j) {
    const Reward_Info& info = band.RewardInfo[j];
    reward = info.RewardAmount;
    engine::Log::Info("Reward # " + std::to_string(j) + "-> " + std::to_string(info.RewardAmount) + " " +
                      engine::EnumName(info.RewardType));
  }
}

}  // namespace game

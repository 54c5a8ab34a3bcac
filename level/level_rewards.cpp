// The time-based reward table: every band that holds the percentage of countdown left at the
// win reports its rewards in the log, and its coins are paid into the progress record and saved
// at once. A level without a countdown counts as won with all of its time left.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/save_data.h"
#include "core/vesk_save_load.h"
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
  // 1. Countdown left, in percent; an untimed level keeps all of its time.
  const bool timed = level->isTimeBased && level->CountdownSeconds() > 0;
  TimePerct = timed ? LevelTime / static_cast<float>(level->CountdownSeconds()) * 100 : 100.0f;
  // 2. Only inside the band, bounds included.
  const int percent = WholePercent(TimePerct);
  const Reward_Data& band = level->RewardLevels[static_cast<size_t>(index)];
  if (percent < band.MinTime || percent > band.MaxTime) return;
  // 3. Each of its rewards; coins go into the progress record.
  for (size_t j = 0; j < band.RewardInfo.size(); ++j) {
    const Reward_Info& info = band.RewardInfo[j];
    reward = info.RewardAmount;
    engine::Log::Info("Reward # " + std::to_string(j) + "-> " + std::to_string(info.RewardAmount) + " " +
                      engine::EnumName(info.RewardType));
    if (info.RewardType == RewardTypes::Coins) PayCoins(info.RewardAmount);
  }
}

void Vesk_GameController::PayCoins(int amount) {
  SaveData* record = SaveData::Instance();
  if (!record) {
    engine::Log::Error("Time reward of " + std::to_string(amount) + " coins not paid: no progress record");
    return;
  }
  if (amount <= 0) return;
  // 4. Saved at once, so that leaving the level before its dialog loses nothing.
  record->Coins += amount;
  Vesk_SaveLoad::SaveProgress();
}

void Vesk_GameController::ShowCoinsEarned() {
  const SaveData* record = SaveData::Instance();
  const int earned = record ? record->Coins - coinsAtStart_ : 0;
  // The dialog's coins row shows what this level paid (time reward and kill reward), or nothing.
  for (const auto& row : Game_Elements.CoinsEarned) {
    engine::Text* text = row.Get();
    if (!text) continue;
    text->gameObject().SetActive(earned > 0);
    text->SetText("+" + std::to_string(earned));
  }
}

}  // namespace game

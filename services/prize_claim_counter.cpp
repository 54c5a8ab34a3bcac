/*
 * Two components listen to the rewards service while enabled, one for timed prizes and one for
 * daily ones. A claim arrives as an index or a day, the service looks up its reward, and both
 * paths end in the shared CountClaimedReward. The running total lives in the preferences and the
 * balance in the progress record, so each is saved on its own.
 */
#include "services/prize_claim_counter.h"

#include <string>

#include "core/save_data.h"
#include "core/vesk_save_load.h"
#include "platform/core/log.h"
#include "platform/scene/register.h"
#include "platform/storage/preferences.h"

namespace game {

using engine::rewards::RewardsService;

ENGINE_REGISTER(PrizeClaimCounter);
ENGINE_REGISTER(DailyPrizeClaimCounter);

void CountClaimedReward(const engine::rewards::Reward& reward) {
  // 2. The reward's unit and amount to the log.
  engine::Log::Info(reward.unit);
  engine::Log::Info(std::to_string(reward.amount));
  // 3. Added to the claimed total and saved.
  engine::Preferences::SetInt(kMyRewardKey, engine::Preferences::GetInt(kMyRewardKey) + reward.amount);
  // Flushed before the unit is looked at, so prizes in other units count too: 50 coins on a total
  // of 120 store 170, then add 50 to Coins.
  engine::Preferences::Save();
  // 4. Coins are paid into the balance and saved at once.
  if (reward.unit != kCoinsUnit) return;
  SaveData* record = SaveData::Instance();
  if (!record) {
    engine::Log::Error("Claimed reward of " + std::to_string(reward.amount) + " coins not paid: no progress record");
    return;
  }
  record->Coins += reward.amount;
  Vesk_SaveLoad::SaveProgress();
}

void PrizeClaimCounter::OnEnable() {
  // The handler captures this, so OnDisable must withdraw it; without a service the id stays 0,
  // meaning not subscribed.
  if (RewardsService* service = RewardsService::Instance())
    subscription_ = service->SubscribePrizeClaimed([this](int index) { OnPrizeClaimed(index); });
}

void PrizeClaimCounter::OnDisable() {
  if (subscription_ == 0) return;
  if (RewardsService* service = RewardsService::Instance()) service->UnsubscribePrizeClaimed(subscription_);
  // Cleared even if the service is gone, so a repeated disable does nothing.
  subscription_ = 0;
}

void PrizeClaimCounter::OnPrizeClaimed(int index) {
  // 1. The service warns about an index it has no reward for.
  RewardsService* service = RewardsService::Instance();
  if (!service) return;
  if (const engine::rewards::Reward* reward = service->GetReward(index)) CountClaimedReward(*reward);
}

void DailyPrizeClaimCounter::OnEnable() {
  if (RewardsService* service = RewardsService::Instance())
    subscription_ = service->SubscribeDailyPrizeClaimed([this](int day) { OnDailyPrizeClaimed(day); });
}

void DailyPrizeClaimCounter::OnDisable() {
  if (subscription_ == 0) return;
  if (RewardsService* service = RewardsService::Instance()) service->UnsubscribeDailyPrizeClaimed(subscription_);
  subscription_ = 0;
}

void DailyPrizeClaimCounter::OnDailyPrizeClaimed(int day) {
  RewardsService* service = RewardsService::Instance();
  if (!service) return;
  // A day with no reward yields null and counts nothing.
  if (const engine::rewards::Reward* reward = service->GetDailyReward(day)) CountClaimedReward(*reward);
}

}  // namespace game

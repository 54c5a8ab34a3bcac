#pragma once
// Counters of claimed timed and daily rewards: each claimed prize's amount is added to the
// preference "MY_REWARD_KEY" (the running total of everything claimed), and a prize in coins is
// paid into the progress record's balance.
#include "platform/packages/rewards/rewards_service.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace game {

inline constexpr const char* kMyRewardKey = "MY_REWARD_KEY";
inline constexpr const char* kCoinsUnit = "Coins";  // the unit of a prize paid into the balance

// Logs the reward's unit and amount, adds the amount to "MY_REWARD_KEY", flushed at once, and
// pays a prize in coins into the balance, saved at once.
void CountClaimedReward(const engine::rewards::Reward& reward);

class PrizeClaimCounter : public engine::Behaviour {
  ENGINE_TYPE(PrizeClaimCounter, engine::Behaviour)
 public:
  void OnPrizeClaimed(int index);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::rewards::RewardsService::HandlerId subscription_ = 0;
};

class DailyPrizeClaimCounter : public engine::Behaviour {
  ENGINE_TYPE(DailyPrizeClaimCounter, engine::Behaviour)
 public:
  void OnDailyPrizeClaimed(int day);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::rewards::RewardsService::HandlerId subscription_ = 0;
};

}  // namespace game

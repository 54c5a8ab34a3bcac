#pragma once
// The local stand-in for the timed- and daily-rewards service. It offers the rewards of its
// settings (content/rewards.json, see reward_settings.h), counts their waits in calendar time
// (a WallClock), keeps its state in the data folder (rewards_state.h; written atomically after
// every change), and raises its prize-claimed events when a claim succeeds:
//
//   timed    Claim(index): when reward `index` is ready, its wait starts over, the state is
//            saved and the prize-claimed event passes `index`.
//   daily    ClaimDaily(): at most once per calendar day; the prize of DailyDay() is claimed
//            and the daily-prize-claimed event passes that day.
//
// A claim that cannot be made (no such reward, not ready yet, already claimed today) is logged
// and changes nothing. Its claim panel (reward_panel.h) draws it in a window; headless runs
// claim through scenario actions ("claimReward", "claimDailyReward").
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/packages/rewards/reward_settings.h"
#include "platform/packages/rewards/rewards_state.h"
#include "platform/packages/rewards/wall_clock.h"

namespace engine::rewards {

// Handlers of one event taking an index or a day; a handler removed while the event is raised
// is not called after its removal.
class ClaimEvent {
 public:
  using HandlerId = int;
  HandlerId Subscribe(std::function<void(int)> handler);
  void Unsubscribe(HandlerId id);
  void Raise(int value);
  size_t Count() const { return handlers_.size(); }

 private:
  std::vector<std::pair<HandlerId, std::function<void(int)>>> handlers_;
  HandlerId next_ = 1;
};

class RewardsService {
 public:
  using HandlerId = ClaimEvent::HandlerId;

  // The shared instance of the running world, or null when the service is absent.
  static RewardsService* Instance();

  // Reads its state from `stateFile` (the data folder's "Rewards.json" when empty); a clock of
  // null means the real one.
  RewardsService(RewardSettings settings, std::unique_ptr<WallClock> clock = nullptr, std::string stateFile = "");

  const RewardSettings& Settings() const { return settings_; }
  const RewardsState& State() const { return state_; }
  const WallClock& Clock() const { return *clock_; }

  // Timed rewards, by index from 0.
  int TimedCount() const { return static_cast<int>(settings_.timed.size()); }
  // The reward, or null (with a warning) when there is none of that index.
  const Reward* GetReward(int index) const;
  bool IsReady(int index) const;
  // Seconds until reward `index` is ready (0 when it is).
  double SecondsUntilReady(int index) const;
  bool Claim(int index);
  HandlerId SubscribePrizeClaimed(std::function<void(int index)> handler);
  void UnsubscribePrizeClaimed(HandlerId id);

  // Daily rewards, by day from 1.
  int DailyCount() const { return static_cast<int>(settings_.daily.size()); }
  const Reward* GetDailyReward(int day) const;
  // The day whose prize is claimed next (today's when it is still open).
  int DailyDay() const;
  bool IsDailyReady() const;
  bool ClaimDaily();
  HandlerId SubscribeDailyPrizeClaimed(std::function<void(int day)> handler);
  void UnsubscribeDailyPrizeClaimed(HandlerId id);

  // Whether the claim panel is open (a window draws it; headless it is only this switch).
  bool PanelOpen() const { return panelOpen_; }
  void OpenPanel() { panelOpen_ = true; }
  void ClosePanel() { panelOpen_ = false; }

 private:
  void LoadState();
  void SaveState();
  // A timer that is missing, or further away than its whole wait (the calendar clock was set
  // back), starts its wait now. True when one did.
  bool SettleTimers();

  RewardSettings settings_;
  std::unique_ptr<WallClock> clock_;
  std::string stateFile_;
  bool keepFile_ = false;  // a state file this run could not read: nothing is saved over it
  // No state file the game writes comes near this; a larger one is kept aside unread.
  static constexpr std::uintmax_t kMaxStateBytes = 1 << 20;
  RewardsState state_;
  ClaimEvent prizeClaimed_;
  ClaimEvent dailyPrizeClaimed_;
  bool panelOpen_ = false;
};

}  // namespace engine::rewards

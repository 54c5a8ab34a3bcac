#include "platform/packages/rewards/rewards_service.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/packages/rewards/rewards_system.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder.h"

namespace engine::rewards {

// Ids count up and are not handed out again, so a stale id cannot remove a later handler.
ClaimEvent::HandlerId ClaimEvent::Subscribe(std::function<void(int)> handler) {
  handlers_.emplace_back(next_, std::move(handler));
  return next_++;
}

void ClaimEvent::Unsubscribe(HandlerId id) {
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void ClaimEvent::Raise(int value) {
  // Handlers may subscribe or unsubscribe while being called, so the loop walks a copy; this also
  // keeps a handler that removes itself alive until it returns. One added during the raise is
  // first called by the next raise.
  const auto handlers = handlers_;
  for (const auto& entry : handlers) {
    const HandlerId id = entry.first;
    const bool still = std::any_of(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; });
    if (still) entry.second(value);
  }
}

RewardsService* RewardsService::Instance() {
  World* world = World::CurrentOrNull();
  return world ? RewardsSystem::Of(*world).Service() : nullptr;
}

RewardsService::RewardsService(RewardSettings settings, std::unique_ptr<WallClock> clock, std::string stateFile)
    : settings_(std::move(settings)),
      clock_(clock ? std::move(clock) : std::make_unique<WallClock>()),
      stateFile_(stateFile.empty() ? DataFolder::FilePath(RewardsState::kFile) : std::move(stateFile)) {
  LoadState();
  // Saving newly started waits at once lets them keep counting across restarts, even if nothing is
  // ever claimed.
  if (SettleTimers()) SaveState();
}

// 1. No file: the timers start. 2. Something that cannot be read: left as it is and never
// written over. 3. A file too large or that does not read as a state: kept aside, and the
// timers start over.
void RewardsService::LoadState() {
  if (!DataFolder::Exists(stateFile_)) return;
  const std::optional<std::uintmax_t> size = DataFolder::RegularFileSize(stateFile_);
  std::optional<std::string> text;
  std::string why;
  if (size && *size > kMaxStateBytes) why = std::to_string(*size) + " bytes, too large to be one";
  else if (!(text = DataFolder::ReadText(stateFile_))) {
    keepFile_ = true;
    Log::Warning("Rewards: the state file " + stateFile_ +
                 " cannot be read; the reward timers start over and this run saves nothing over it");
    DataFolder::Notify(std::string(RewardsState::kFile) + " cannot be read: reward timers are not saved in this run");
    return;
  } else if (std::optional<RewardsState> state = ParseRewardsState(*text, why)) {
    state_ = std::move(*state);
    return;
  }
  const std::optional<std::string> kept = DataFolder::KeepAside(stateFile_);
  if (!kept) keepFile_ = true;
  Log::Warning("Rewards: the state file " + stateFile_ + " is unreadable (" + why + "); " +
               (kept ? "kept it as " + *kept : std::string("it could not be kept aside and is left as it is")) +
               ", the reward timers start over");
}

void RewardsService::SaveState() {
  if (!keepFile_) DataFolder::WriteText(stateFile_, SerializeRewardsState(state_));
}

bool RewardsService::SettleTimers() {
  const double now = clock_->Now();
  bool changed = false;
  // The list only grows. Entries beyond the configured count are kept and saved again, and NAN
  // marks a new slot for the loop below to start.
  if (state_.timedReadyAt.size() < settings_.timed.size()) {
    state_.timedReadyAt.resize(settings_.timed.size(), NAN);
    changed = true;
  }
  for (size_t i = 0; i < settings_.timed.size(); ++i) {
    double& readyAt = state_.timedReadyAt[i];
    const double wait = settings_.timed[i].wait;
    // NaN needs its own test because comparing with it is false. With a wait of 3600 and now at
    // 1000, a stored 5000 is 4000 away and becomes 4600, while a stored 4000 is kept. A wait
    // shortened in the settings is cut down the same way.
    if (std::isnan(readyAt) || readyAt - now > wait) {
      readyAt = now + wait;
      changed = true;
    }
  }
  return changed;
}

const Reward* RewardsService::GetReward(int index) const {
  if (index < 0 || index >= TimedCount()) {
    Log::Warning("Rewards: there is no timed reward " + std::to_string(index) + " (" + std::to_string(TimedCount()) +
                 " configured)");
    return nullptr;
  }
  // Points into settings_, so it is valid only while the service lives.
  return &settings_.timed[index].reward;
}

// The range is tested here because SecondsUntilReady() returns 0 for a bad index, which would read
// as ready.
bool RewardsService::IsReady(int index) const { return index >= 0 && index < TimedCount() && SecondsUntilReady(index) <= 0; }

double RewardsService::SecondsUntilReady(int index) const {
  if (index < 0 || index >= TimedCount()) return 0;
  return std::max(0.0, state_.timedReadyAt[index] - clock_->Now());
}

// 1. The reward must exist and be ready; 2. its wait starts over; 3. the state is saved;
// 4. the claim is logged; 5. the prize-claimed event passes the index.
bool RewardsService::Claim(int index) {
  const Reward* reward = GetReward(index);
  if (!reward) return false;
  const double left = SecondsUntilReady(index);
  if (left > 0) {
    Log::Info("Rewards: timed reward " + std::to_string(index) + " is not ready yet (" +
              std::to_string(static_cast<long long>(std::ceil(left))) + " s left)");
    return false;
  }
  // The wait counts from the claim, not from the old ready time: with a wait of 60, a reward ready
  // at 100 and claimed at 500 is ready again at 560.
  state_.timedReadyAt[index] = clock_->Now() + settings_.timed[index].wait;
  SaveState();
  Log::Info("Rewards: timed reward " + std::to_string(index) + " claimed: " + std::to_string(reward->amount) + " " +
            reward->unit);
  prizeClaimed_.Raise(index);
  return true;
}

RewardsService::HandlerId RewardsService::SubscribePrizeClaimed(std::function<void(int)> handler) {
  return prizeClaimed_.Subscribe(std::move(handler));
}
void RewardsService::UnsubscribePrizeClaimed(HandlerId id) { prizeClaimed_.Unsubscribe(id); }

const Reward* RewardsService::GetDailyReward(int day) const {
  if (day < 1 || day > DailyCount()) {
    Log::Warning("Rewards: there is no daily reward of day " + std::to_string(day) + " (" +
                 std::to_string(DailyCount()) + " days configured)");
    return nullptr;
  }
  return &settings_.daily[day - 1];
}

// Claimed today: today's day. Claimed yesterday: the day after it (after the last, day 1).
// Otherwise (never, or a day was missed): day 1.
int RewardsService::DailyDay() const {
  // Also guards the clamp and the modulo below, which need at least one day.
  if (DailyCount() == 0) return 0;
  const int64_t today = clock_->Today();
  if (state_.dailyClaimedOn == RewardsState::kNever) return 1;
  // The clamp covers a list that has become shorter: a stored day 7 with 5 configured gives 5.
  if (today <= state_.dailyClaimedOn) return std::clamp(state_.dailyDay, 1, DailyCount());
  // With 7 days, 3 leads to 4, and 7 % 7 + 1 leads back to 1.
  if (today == state_.dailyClaimedOn + 1) return state_.dailyDay % DailyCount() + 1;
  return 1;
}

// Once per calendar day; a clock set back before the last claim's day waits for that day to pass.
bool RewardsService::IsDailyReady() const {
  return DailyCount() > 0 &&
         (state_.dailyClaimedOn == RewardsState::kNever || clock_->Today() > state_.dailyClaimedOn);
}

// 1. Something must be offered and today's prize still open; 2. the day and the date are
// stored and saved; 3. the claim is logged; 4. the daily-prize-claimed event passes the day.
bool RewardsService::ClaimDaily() {
  if (DailyCount() == 0) {
    Log::Warning("Rewards: no daily rewards are configured");
    return false;
  }
  if (!IsDailyReady()) {
    Log::Info("Rewards: the daily reward of today is already claimed");
    return false;
  }
  // Must be read before dailyClaimedOn changes, since DailyDay() derives the day from it.
  const int day = DailyDay();
  state_.dailyDay = day;
  state_.dailyClaimedOn = clock_->Today();
  SaveState();
  const Reward& reward = settings_.daily[day - 1];
  Log::Info("Rewards: daily reward of day " + std::to_string(day) + " claimed: " + std::to_string(reward.amount) + " " +
            reward.unit);
  dailyPrizeClaimed_.Raise(day);
  return true;
}

RewardsService::HandlerId RewardsService::SubscribeDailyPrizeClaimed(std::function<void(int)> handler) {
  return dailyPrizeClaimed_.Subscribe(std::move(handler));
}
void RewardsService::UnsubscribeDailyPrizeClaimed(HandlerId id) { dailyPrizeClaimed_.Unsubscribe(id); }

}  // namespace engine::rewards

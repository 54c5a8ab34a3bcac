#pragma once
// What the rewards service remembers between runs, kept in the data folder as "Rewards.json":
//   {"timed": [{"readyAt": 1767000000.5}, ...], "daily": {"day": 3, "claimedOn": 20445}}
// readyAt is the calendar second from which timed reward i can be claimed; day is the day of
// the last daily prize claimed and claimedOn the calendar day it was claimed on.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::rewards {

struct RewardsState {
  static constexpr const char* kFile = "Rewards.json";
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::min();

  std::vector<double> timedReadyAt;
  int dailyDay = 0;               // 0: no daily prize claimed yet
  int64_t dailyClaimedOn = kNever;

  bool operator==(const RewardsState&) const = default;
};

std::string SerializeRewardsState(const RewardsState& state);
// Nothing when the text is not a state written by SerializeRewardsState (the reason in `why`).
std::optional<RewardsState> ParseRewardsState(std::string_view text, std::string& why);

}  // namespace engine::rewards

#pragma once
// What the rewards service offers, read from the content file "rewards.json":
//
//   { "present": true,
//     "timed": [ {"unit": "Coins", "amount": 50, "wait": 600}, ... ],
//     "daily": [ {"unit": "Coins", "amount": 100}, ... ] }
//
// Timed reward i (from 0) can be claimed `wait` seconds of real time after the service first
// saw it, and again `wait` seconds after each claim. Daily reward d (from 1) is the prize of the
// d-th day in a row on which the player claims; a missed day starts over at day 1, and after the
// last day comes day 1 again. Every problem in the file is logged as a warning naming the file
// and the entry; the entry is left out and the rest is read.
#include <string>
#include <string_view>
#include <vector>

namespace engine::rewards {

// One prize: what it is counted in and how many.
struct Reward {
  std::string unit;
  int amount = 0;
};

struct TimedReward {
  Reward reward;
  double wait = 0;  // seconds
};

struct RewardSettings {
  static constexpr const char* kFile = "rewards.json";

  bool present = true;
  std::vector<TimedReward> timed;
  std::vector<Reward> daily;  // daily[0] is day 1
  // The scenes whose screen shows the panel's button; empty: every scene.
  std::vector<std::string> buttonScenes;
};

RewardSettings ParseRewardSettings(std::string_view text, std::string_view source);
// The content file; the defaults (present, nothing offered) with a warning when it is missing.
RewardSettings LoadRewardSettings();

}  // namespace engine::rewards

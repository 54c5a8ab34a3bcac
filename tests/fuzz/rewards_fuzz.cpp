// The reward timers' file (Rewards.json): whatever it holds, the rewards start from it or from
// fresh timers, and a state that reads is written back as text that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/packages/rewards/reward_settings.h"
#include "platform/packages/rewards/rewards_service.h"
#include "platform/packages/rewards/rewards_state.h"
#include "platform/storage/data_folder.h"

namespace {

const std::string& StateFile() {
  static const std::string file = [] {
    // In memory where there is a memory file system: each run saves the file, flushed to disk.
    std::string pattern = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/shiftbot-fuzz-rewards-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    engine::DataFolder::SetOverride(pattern);
    engine::Log::SetEchoToStderr(false);
    return pattern + "/Rewards.json";
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine::rewards;
  const std::string& file = StateFile();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (std::optional<RewardsState> state = ParseRewardsState(text, why))
    if (!ParseRewardsState(SerializeRewardsState(*state), why)) std::abort();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  static const RewardSettings settings =
      ParseRewardSettings(R"({"timed": [{"amount": 50, "wait": 600}, {"amount": 5, "wait": 60}],
                              "daily": [{"amount": 100}, {"amount": 200}]})",
                          "fuzz");
  RewardsService service(settings, nullptr, file);
  for (int i = 0; i < service.TimedCount(); ++i) service.SecondsUntilReady(i);
  service.IsDailyReady();
  service.DailyDay();
  return 0;
}

/*
 * Reads the system clock and derives the local calendar day from it.
 */
#include "platform/packages/rewards/wall_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine::rewards {

double WallClock::Now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double WallClock::UtcOffset() const {
  std::time_t t = static_cast<std::time_t>(Now());
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<double>(local.tm_gmtoff);
}

// The offset moves the day change to local midnight: 82800 with offset 7200 gives 90000 / 86400,
// so day 1.
int64_t WallClock::Today() const { return static_cast<int64_t>(std::floor((Now() + UtcOffset()) / 86400.0)); }

}  // namespace engine::rewards

#pragma once
// The calendar time the rewards service counts in: real time that goes on between runs of the
// game. Tests hand the service a clock of their own.
#include <cstdint>

namespace engine::rewards {

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Seconds since 1970-01-01 UTC.
  virtual double Now() const;
  // Seconds the player's local time is ahead of UTC.
  virtual double UtcOffset() const;
  // The player's calendar day, as a count of days since 1970-01-01.
  int64_t Today() const;
};

}  // namespace engine::rewards

#pragma once
// Numbers confined to a range: the follow camera's distance, height and pans. Setting the
// current value clamps it into min..max; adding or subtracting gives a new value with the same
// limits, clamped. The three-number constructor stores its values as they are, so a current
// value outside the range stays until the next step changes it.
#include <cstdint>
#include <limits>

#include "platform/scene/field_traits.h"
#include "platform/scene/type_registry.h"

namespace game {

class LimitedFloat {
  ENGINE_RECORD(LimitedFloat)
  static constexpr float kLowest = std::numeric_limits<float>::lowest();
  static constexpr float kHighest = std::numeric_limits<float>::max();

  LimitedFloat() : LimitedFloat(0) {}
  explicit LimitedFloat(float start) : min_(kLowest), max_(kHighest), current_(start) {}
  LimitedFloat(float start, float min, float max) : min_(min), max_(max), current_(start) {}

  float Min() const { return min_; }
  void SetMin(float min) { min_ = min; }
  float Max() const { return max_; }
  // Never below the minimum.
  void SetMax(float max);
  float Current() const { return current_; }
  void SetCurrent(float value);

  LimitedFloat operator+(float v) const;
  LimitedFloat operator-(float v) const;
  bool operator==(const LimitedFloat&) const = default;

  static void Describe(engine::TypeBuilder<LimitedFloat>& t);

 private:
  float min_;
  float max_;
  float current_;
};

// The integer twin; sums and differences wrap around in 32 bits before the clamp.
class LimitedInt {
  ENGINE_RECORD(LimitedInt)
  static constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
  static constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();

  LimitedInt() : LimitedInt(0) {}
  explicit LimitedInt(int32_t start) : min_(kLowest), max_(kHighest), current_(start) {}
  LimitedInt(int32_t start, int32_t min, int32_t max) : min_(min), max_(max), current_(start) {}

  int32_t Min() const { return min_; }
  void SetMin(int32_t min) { min_ = min; }
  int32_t Max() const { return max_; }
  void SetMax(int32_t max);
  int32_t Current() const { return current_; }
  void SetCurrent(int32_t value);

  LimitedInt operator+(int32_t v) const;
  LimitedInt operator-(int32_t v) const;
  bool operator==(const LimitedInt&) const = default;

  static void Describe(engine::TypeBuilder<LimitedInt>& t);

 private:
  int32_t min_;
  int32_t max_;
  int32_t current_;
};

}  // namespace game

#pragma once
// Numbers confined to a range: the follow camera's distance, height and pans. Setting the
// current value clamps it into min..max; adding or subtracting gives a new value with the same
// limits, clamped. The three-number constructor stores its values as they are, so a current
// value outside the range stays until the next step changes it. LimitedFloat and its integer
// twin LimitedInt, whose sums and differences wrap around in 32 bits before the clamp.
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/scene/field_traits.h"
#include "platform/scene/type_registry.h"

namespace game {

template <class T>
class Limited {
 public:
  static constexpr const char* kTypeName = std::is_same_v<T, float> ? "LimitedFloat" : "LimitedInt";
  static constexpr T kLowest = std::numeric_limits<T>::lowest();
  static constexpr T kHighest = std::numeric_limits<T>::max();

  Limited() : Limited(0) {}
  explicit Limited(T start) : min_(kLowest), max_(kHighest), current_(start) {}
  Limited(T start, T min, T max) : min_(min), max_(max), current_(start) {}

  T Min() const { return min_; }
  void SetMin(T min) { min_ = min; }
  T Max() const { return max_; }
  // Never below the minimum.
  void SetMax(T max) { max_ = Clamp(max, min_, kHighest); }
  T Current() const { return current_; }
  void SetCurrent(T value) { current_ = Clamp(value, min_, max_); }

  Limited operator+(T v) const { return With(Step(current_, v, +1)); }
  Limited operator-(T v) const { return With(Step(current_, v, -1)); }
  bool operator==(const Limited&) const = default;

  static void Describe(engine::TypeBuilder<Limited>& t) {
    t.Field("min", &Limited::min_);
    t.Field("max", &Limited::max_);
    t.Field("current", &Limited::current_);
  }

 private:
  static T Clamp(T value, T min, T max) { return value < min ? min : value > max ? max : value; }
  // a + sign x b: floats as they are, ints wrapping around in 32 bits.
  static T Step(T a, T b, int sign) {
    if constexpr (std::is_floating_point_v<T>) {
      return a + static_cast<T>(sign) * b;
    } else {
      const int64_t wide = static_cast<int64_t>(a) + sign * static_cast<int64_t>(b);
      return static_cast<T>(static_cast<uint32_t>(wide));
    }
  }
  Limited With(T current) const {
    Limited result(*this);
    result.SetCurrent(current);
    return result;
  }

  T min_;
  T max_;
  T current_;
};

using LimitedFloat = Limited<float>;
using LimitedInt = Limited<int32_t>;

}  // namespace game

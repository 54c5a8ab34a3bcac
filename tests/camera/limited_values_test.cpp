// Clamped numbers: what each change stores.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "camera/limited_values.h"

namespace {

using game::LimitedFloat;
using game::LimitedInt;

// Each row builds a value, applies at most one change and compares all three stored numbers, so a
// change that also touches another number fails.
TEST(LimitedFloatTest, EachChangeStoresTheClampedValue) {
  struct Row {
    std::string name;
    std::function<LimitedFloat()> make;
    float min, max, current;
  };
  const float lowest = LimitedFloat::kLowest, highest = LimitedFloat::kHighest;
  // The arguments are current, minimum, maximum. Construction doesn't clamp, so 5 in 1 to 3 stays
  // 5 until the next sum, even + 0. Changing a limit leaves current alone: SetMax(0) stores 1, the
  // minimum, while current remains 2, above it.
  const Row rows[] = {
      {"one number leaves the range open", [] { return LimitedFloat(7); }, lowest, highest, 7},
      {"three numbers are stored unclamped", [] { return LimitedFloat(5, 1, 3); }, 1, 3, 5},
      {"adding clamps an out-of-range start", [] { return LimitedFloat(5, 1, 3) + 0; }, 1, 3, 3},
      {"subtracting clamps at the minimum", [] { return LimitedFloat(2, 1, 3) - 4; }, 1, 3, 1},
      {"adding within the range", [] { return LimitedFloat(2, 1, 3) + 0.5f; }, 1, 3, 2.5f},
      {"current above the maximum", [] { LimitedFloat f(2, 1, 3); f.SetCurrent(9); return f; }, 1, 3, 3},
      {"current below the minimum", [] { LimitedFloat f(2, 1, 3); f.SetCurrent(-9); return f; }, 1, 3, 1},
      {"a maximum below the minimum stores the minimum", [] { LimitedFloat f(2, 1, 3); f.SetMax(0); return f; }, 1, 1, 2},
      {"a new minimum adjusts nothing else", [] { LimitedFloat f(2, 1, 3); f.SetMin(5); return f; }, 5, 3, 2},
  };
  for (const Row& row : rows) {
    const LimitedFloat f = row.make();
    EXPECT_EQ(f.Min(), row.min) << row.name;
    EXPECT_EQ(f.Max(), row.max) << row.name;
    EXPECT_EQ(f.Current(), row.current) << row.name;
  }
}

// A sum is a new value: 2 + 5 = 7 is clamped to 3 in the result, and the operand keeps 2.
TEST(LimitedFloatTest, AnOperandIsLeftUnchanged) {
  const LimitedFloat f(2, 1, 3);
  const LimitedFloat g = f + 5;
  EXPECT_EQ(f.Current(), 2);
  EXPECT_EQ(g.Current(), 3);
}

TEST(LimitedIntTest, SumsWrapIn32BitsBeforeTheClamp) {
  struct Row {
    std::string name;
    LimitedInt value;
    int32_t current;
  };
  // The wrap comes first: 5 plus the highest int becomes a large negative number, which clamps to
  // -10. Clamping the true sum would give 10 instead.
  const Row rows[] = {
      {"the open range spans every int", LimitedInt(3), 3},
      {"past the highest wraps to the lowest", LimitedInt(LimitedInt::kHighest) + 1, LimitedInt::kLowest},
      {"past the lowest wraps to the highest", LimitedInt(LimitedInt::kLowest) - 1, LimitedInt::kHighest},
      {"a wrapped sum is clamped into the range", LimitedInt(5, -10, 10) + LimitedInt::kHighest, -10},
      {"an ordinary sum", LimitedInt(5, -10, 10) + 3, 8},
  };
  for (const Row& row : rows) EXPECT_EQ(row.value.Current(), row.current) << row.name;
  LimitedInt i(0, 4, 8);
  // As with floats, a maximum below the minimum is raised to it: 2 becomes 4.
  i.SetMax(2);
  EXPECT_EQ(i.Max(), 4);
}

}  // namespace

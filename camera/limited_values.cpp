#include "camera/limited_values.h"

#include "platform/scene/register.h"

namespace game {

namespace {
template <class T>
T ClampInto(T value, T min, T max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int32_t Wrapping(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
}  // namespace

void LimitedFloat::SetMax(float max) { max_ = ClampInto(max, min_, kHighest); }
void LimitedFloat::SetCurrent(float value) { current_ = ClampInto(value, min_, max_); }

LimitedFloat LimitedFloat::operator+(float v) const {
  LimitedFloat result(*this);
  result.SetCurrent(current_ + v);
  return result;
}

LimitedFloat LimitedFloat::operator-(float v) const {
  LimitedFloat result(*this);
  result.SetCurrent(current_ - v);
  return result;
}

void LimitedFloat::Describe(engine::TypeBuilder<LimitedFloat>& t) {
  t.Field("min", &LimitedFloat::min_);
  t.Field("max", &LimitedFloat::max_);
  t.Field("current", &LimitedFloat::current_);
}

void LimitedInt::SetMax(int32_t max) { max_ = ClampInto(max, min_, kHighest); }
void LimitedInt::SetCurrent(int32_t value) { current_ = ClampInto(value, min_, max_); }

LimitedInt LimitedInt::operator+(int32_t v) const {
  LimitedInt result(*this);
  result.SetCurrent(Wrapping(int64_t(current_) + v));
  return result;
}

LimitedInt LimitedInt::operator-(int32_t v) const {
  LimitedInt result(*this);
  result.SetCurrent(Wrapping(int64_t(current_) - v));
  return result;
}

void LimitedInt::Describe(engine::TypeBuilder<LimitedInt>& t) {
  t.Field("min", &LimitedInt::min_);
  t.Field("max", &LimitedInt::max_);
  t.Field("current", &LimitedInt::current_);
}

ENGINE_REGISTER_RECORD(LimitedFloat);
ENGINE_REGISTER_RECORD(LimitedInt);

}  // namespace game

#include "level/countdown_text.h"

#include <cstdio>
#include <cstdlib>

namespace game {

namespace {
// At least two digits, the sign in front of them.
std::string TwoDigits(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%02d", value < 0 ? "-" : "", std::abs(value));
  return buf;
}
}  // namespace

std::string CountdownText(int minutes, int seconds) { return TwoDigits(minutes) + ":" + TwoDigits(seconds); }

}  // namespace game

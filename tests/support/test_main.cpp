// Test entry point: the log stays quiet on standard error unless SHIFTBOT_TEST_LOG is set,
// so a failing test shows its own assertions, not every game message.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("SHIFTBOT_TEST_LOG")) engine::Log::SetEchoToStderr(false);
  return RUN_ALL_TESTS();
}

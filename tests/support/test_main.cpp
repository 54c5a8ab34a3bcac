// Test entry point: the log stays quiet on standard error unless SHIFTBOT_TEST_LOG is set,
// so a failing test shows its own assertions, not every game message. Every test starts and
// ends with a fresh run (RunState::Reset), whatever its fixture does, so that tests run one
// after another in one program see nothing of each other's run.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/run_state.h"

namespace {

class FreshRunForEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { engine::RunState::Reset(); }
  void OnTestEnd(const ::testing::TestInfo&) override { engine::RunState::Reset(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("SHIFTBOT_TEST_LOG")) engine::Log::SetEchoToStderr(false);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunForEachTest);
  return RUN_ALL_TESTS();
}

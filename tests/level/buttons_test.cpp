// The in-level buttons: pause and resume, retry, next level and back to the menu.
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/time/clock.h"
#include "tests/level/gameplay_scene.h"

namespace level_test {
namespace {

TEST_F(GamePlayScene, PauseFreezesTheWorldAndShowsAnAdResumeRestoresIt) {
  StartLevel();
  // Starting the level may log lines of its own; they are dropped here because the check below
  // compares the whole log, in order.
  log.Clear();
  Controller().PauseGame();
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_TRUE(engine::AudioListener::IsPaused());
  // No level has been played yet: the ad service holds the interstitial back.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "Show Ad Called ----------> Sequence ID : 2 | Scene : Game Play - Level : 1",
                         "Ad held back: interstitial (Level selection), 0 s after the last"}));
  Controller().ResumeGame();
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_FALSE(engine::AudioListener::IsPaused());
}

// One way out of the level. The operation is both the name given to CallOperation and the test's
// name suffix, so it must be unique and hold only characters gtest accepts in a test name.
struct Leave {
  const char* operation;
  std::string event;
  std::string scene;
  int levelAfter;
};
// gtest finds this overload by argument-dependent lookup, so a failing row is reported by its
// operation.
void PrintTo(const Leave& row, std::ostream* out) { *out << row.operation; }

class Leaving : public GamePlayScene, public ::testing::WithParamInterface<Leave> {};

TEST_P(Leaving, LogsShowsTheLoadingScreenAndLoadsTheScene) {
  const Leave& leave = GetParam();
  Game().CurrentLevel = 1;
  // Three levels leave the NextLevel row a level to move on to from level 1.
  StartLevel({.levels = 3});
  log.Clear();
  engine::GameObject* loading = scene.loadingScreen;
  ASSERT_TRUE(Controller().CallOperation(leave.operation));
  EXPECT_TRUE(loading->ActiveSelf());
  EXPECT_EQ(Game().CurrentLevel, leave.levelAfter);
  // The number at the end is the level being left, even where CurrentLevel has already moved on:
  // the NextLevel row expects CurrentLevel 2 but a line ending in 1.
  EXPECT_EQ(Lines(), (std::vector<std::string>{leave.event + "=====" + leave.event + "======1"}));
  world.Step(kFrame);  // the scene switches at the end of the frame
  EXPECT_EQ(world.scenes().ActiveSceneName(), leave.scene);
}

INSTANTIATE_TEST_SUITE_P(Table, Leaving,
                         ::testing::Values(Leave{"RetryLevel", "gameplay_to_replay_level", "GamePlay", 1},
                                           Leave{"NextLevel", "gameplay_to_next_level", "GamePlay", 2},
                                           Leave{"MainMenu", "gameplay_to_main_menu", "MainMenu", 1}),
                         [](const auto& info) { return std::string(info.param.operation); });

// The next level starts afresh in the reloaded scene.
TEST_F(GamePlayScene, TheNextLevelStartsInTheReloadedScene) {
  // With a single objective, one TaskComplete is enough to finish the level.
  StartLevel({.levels = 3, .objectives = 1});
  Game().TaskComplete();
  Run(4);
  // The finished level must have stopped time first, otherwise the time scale of 1 expected after
  // the switch would prove nothing.
  ASSERT_EQ(engine::Time::TimeScale(), 0);
  log.Clear();
  Controller().NextLevel();
  world.Step(kFrame);  // the switch
  world.Step(kFrame);  // the new controller's start
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  // Controller() is asked again after the switch, because a pointer kept from before would refer
  // to the replaced scene's controller.
  EXPECT_EQ(Controller().currentLevel, 2);
  EXPECT_FALSE(Controller().OutcomeDecided());
  EXPECT_FALSE(Game().GameStatus.has_value());
  EXPECT_EQ(Game().Objectives, 1);
  // The log was cleared just before NextLevel, so it holds the leaving line for level 1, then the
  // start line for level 2.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"gameplay_to_next_level=====gameplay_to_next_level======1",
                                               "gameplay_2_started=====gameplay_2_started======2"}));
}

}  // namespace
}  // namespace level_test

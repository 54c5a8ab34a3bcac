// The countdown of a timed level: the display, the last 15 seconds, the loss at 00:00, and
// pausing the timer.
#include <gtest/gtest.h>

#include "tests/level/gameplay_scene.h"

namespace level_test {
namespace {

struct Tick {
  float secondsAfterStart;
  const char* shown;
  bool red;
  bool warningSound;
  bool lost;
};

// A level of 0:20 with two objectives: the first tick runs at the start.
TEST_F(GamePlayScene, ATwentySecondLevelCountsDownAndIsLostOnTheTickShowingZero) {
  StartLevel({.timed = true, .minutes = 0, .seconds = 20});
  const Tick ticks[] = {
      {0, "00:19", false, false, false},  {3, "00:16", false, false, false}, {4, "00:15", true, true, false},
      {10, "00:09", true, true, false},   {18, "00:01", true, true, false},  {18.75f, "00:01", true, true, false},
      {19, "00:00", true, false, true},
  };
  float now = 0;
  for (const Tick& tick : ticks) {
    Run(tick.secondsAfterStart - now);
    now = tick.secondsAfterStart;
    SCOPED_TRACE(testing::Message() << tick.secondsAfterStart << " s after start");
    EXPECT_EQ(scene.timerText->GetText(), tick.shown);
    EXPECT_EQ(scene.timerText->color == engine::Color::Red(), tick.red);
    EXPECT_EQ(scene.countDown->ActiveSelf(), tick.warningSound);
    EXPECT_EQ(Game().GameStatus == "Loose", tick.lost);
  }
  // Lost because the time is up, not because the robot was destroyed: that reason's panel, then
  // the failed dialog after the delay.
  EXPECT_FALSE(Controller().IsInvoking("GameTimer"));
  EXPECT_TRUE(scene.reasonObject->ActiveSelf());
  EXPECT_EQ(scene.gameOverText->GetText(), "Time is up");
  EXPECT_EQ(scene.gameOverLogo->picture.path, "Icons/time_up.png");
  Run(1);
  EXPECT_TRUE(scene.levelFailed->ActiveSelf());
  EXPECT_TRUE(log.Contains("gameplay_1_failed=====gameplay_1_failed======1"));
}

TEST_F(GamePlayScene, APausedTimerDelaysTheLossAndHoldsTheDisplay) {
  StartLevel({.timed = true, .minutes = 0, .seconds = 20});
  Run(2);
  EXPECT_EQ(scene.timerText->GetText(), "00:17");
  Game().PauseTimer();
  Run(5);
  EXPECT_EQ(scene.timerText->GetText(), "00:17");
  EXPECT_FLOAT_EQ(Controller().LevelTime, 17);
  Game().ResumeTimer();
  Run(16.75f);  // 23.75 s after start
  EXPECT_FALSE(Game().GameStatus.has_value());
  EXPECT_EQ(scene.timerText->GetText(), "00:01");
  Run(0.25f);  // 24 s: five seconds late
  EXPECT_EQ(Game().GameStatus, "Loose");
  EXPECT_EQ(scene.timerText->GetText(), "00:00");
}

TEST_F(GamePlayScene, TheGamePausedStopsTheTicks) {
  StartLevel({.timed = true, .minutes = 0, .seconds = 20});
  Controller().PauseGame();
  Run(30);
  EXPECT_EQ(scene.timerText->GetText(), "00:19");
  Controller().ResumeGame();
  Run(1);
  EXPECT_EQ(scene.timerText->GetText(), "00:18");
}

TEST_F(GamePlayScene, AnUntimedLevelNeverRunsOut) {
  StartLevel({.timed = false, .minutes = 0, .seconds = 20});
  Run(40);
  EXPECT_FLOAT_EQ(Controller().LevelTime, 20);
  EXPECT_FALSE(Game().GameStatus.has_value());
  EXPECT_EQ(scene.timerText->GetText(), "");
}

TEST_F(GamePlayScene, ATimedLevelWithoutObjectivesHoldsItsTime) {
  StartLevel({.objectives = 0, .timed = true, .minutes = 0, .seconds = 12});
  Run(30);
  EXPECT_EQ(scene.timerText->GetText(), "00:12");
  EXPECT_FALSE(scene.countDown->ActiveSelf()) << "no warning sound without open objectives";
  EXPECT_FALSE(Game().GameStatus.has_value());
}

}  // namespace
}  // namespace level_test

// The time-based reward table: the bands that hold the whole percentage of countdown left at
// the win report their rewards and pay their coins into the saved balance.
#include <gtest/gtest.h>

#include "tests/level/gameplay_scene.h"

namespace level_test {
namespace {

using game::RewardTypes;

// Checks the reward report in two ways. The table test starts a level whose entries all carry one
// row's bands, sets the time left by hand, calls GiveRewards directly and compares the logged
// lines. The last test plays a timed level down to ten seconds and completes its task, so the same
// report comes out of the win itself. Both build their bands with this helper and depend on the
// log being cleared after the start, since they compare the whole of it.
game::Reward_Data Band(int min, int max, std::vector<game::Reward_Info> rewards) {
  game::Reward_Data band;
  band.MinTime = min;
  band.MaxTime = max;
  band.RewardInfo = std::move(rewards);
  return band;
}

struct RewardCase {
  const char* name;
  bool timed;
  int seconds;    // length of the countdown
  float timeLeft;  // at the win
  std::vector<game::Reward_Data> bands;
  std::vector<std::string> lines;
  int coins;  // paid into the balance
};
void PrintTo(const RewardCase& row, std::ostream* out) { *out << row.name; }

class Rewards : public GamePlayScene, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(Rewards, ReportTheEntriesOfEveryMatchingBand) {
  const RewardCase& c = GetParam();
  StartLevel({.timed = c.timed, .seconds = c.seconds, .tweak = [&](game::Vesk_GameController& controller) {
                for (auto& level : controller.Levels) {
                  level.GiveReward = true;
                  level.RewardLevels = c.bands;
                }
              }});
  Controller().CancelInvoke();
  if (c.timed) Controller().LevelTime = c.timeLeft;
  log.Clear();
  Controller().GiveRewards();
  EXPECT_EQ(Lines(), c.lines);
  EXPECT_EQ(game::SaveData::Instance()->Coins, c.coins);
  // Saved at once, before any dialog: what the next run reads.
  EXPECT_NE(folder.Read("SavedGame.json").find("\"Coins\": " + std::to_string(c.coins) + ","), std::string::npos)
      << folder.Read("SavedGame.json");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rewards,
    ::testing::Values(
        // 10 of 60 seconds left: 16.67 %, cut to 16.
        RewardCase{"TruncatedIntoTheBand", true, 60, 10,
                   {Band(1, 50, {{RewardTypes::Coins, 50}, {RewardTypes::Other, 3}}), Band(17, 100, {{RewardTypes::Coins, 9}})},
                   {"Reward # 0-> 50 Coins", "Reward # 1-> 3 Other"}, 50},
        RewardCase{"TruncatedToTheUpperBound", true, 60, 10,
                   {Band(1, 16, {{RewardTypes::Coins, 5}}), Band(17, 17, {{RewardTypes::Coins, 6}})},
                   {"Reward # 0-> 5 Coins"}, 5},
        RewardCase{"BoundsIncluded", true, 60, 30,
                   {Band(50, 60, {{RewardTypes::Coins, 1}}), Band(40, 50, {{RewardTypes::Other, 2}}),
                    Band(51, 100, {{RewardTypes::Coins, 3}})},
                   {"Reward # 0-> 1 Coins", "Reward # 0-> 2 Other"}, 1},
        RewardCase{"UntimedIsAllTimeLeft", false, 20, 0,
                   {Band(1, 99, {{RewardTypes::Coins, 1}}), Band(100, 100, {{RewardTypes::Coins, 70}})},
                   {"Reward # 0-> 70 Coins"}, 70},
        // No countdown at all: still all of its time left, not 0 of 0.
        RewardCase{"UntimedWithoutSecondsIsAllTimeLeft", false, 0, 0,
                   {Band(1, 99, {{RewardTypes::Coins, 1}}), Band(100, 100, {{RewardTypes::Coins, 70}})},
                   {"Reward # 0-> 70 Coins"}, 70},
        RewardCase{"NoBandMatches", true, 60, 45, {Band(1, 74, {{RewardTypes::Coins, 1}})}, {}, 0},
        RewardCase{"EmptyTable", true, 60, 45, {}, {"No rewards have been defined in the inspector !"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole route: a 60-second level won at 00:10.
TEST_F(GamePlayScene, AWinAtTenSecondsLeftStopsTheCountdownAndReportsTheBand) {
  StartLevel({.objectives = 1, .timed = true, .seconds = 60, .tweak = [](game::Vesk_GameController& c) {
                c.Levels[0].GiveReward = true;
                c.Levels[0].RewardLevels = {Band(1, 50, {{RewardTypes::Coins, 50}, {RewardTypes::Other, 4}})};
              }});
  Run(49);
  EXPECT_EQ(scene.timerText->GetText(), "00:10");
  EXPECT_TRUE(scene.countDown->ActiveSelf());
  log.Clear();
  Game().TaskComplete();
  EXPECT_FALSE(scene.countDown->ActiveSelf());
  EXPECT_FALSE(Controller().IsInvoking("GameTimer"));
  // The stored percentage keeps its fraction; the cut to a whole number shows only in the choice
  // of band.
  EXPECT_NEAR(Controller().TimePerct, 100.0f / 6, 1e-3);
  EXPECT_EQ(Controller().reward, 4);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Reward # 0-> 50 Coins", "Reward # 1-> 4 Other"}));
  // Five more seconds leave the text alone, so the win stopped the count and did not just hide it.
  Run(5);
  EXPECT_EQ(scene.timerText->GetText(), "00:10");
}

}  // namespace
}  // namespace level_test

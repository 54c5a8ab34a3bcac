// The kill tally on the handler: the label, the kill that reaches the level's target paying the
// reward times the level number once, saved before the objective is reported.
#include <string>
#include <vector>

#include "core/save_data.h"
#include "platform/ui/text.h"
#include "tests/player/forms_scene.h"

namespace player_test {
namespace {

using Names = std::vector<std::string>;

class KillTally : public FormsScene {
 protected:
  std::string Label() const { return Object("Kills").GetComponent<engine::Text>()->GetText(); }
  // Reports kills straight to the handler, so no enemies are needed.
  void Kill(int times) {
    for (int i = 0; i < times; ++i) Handler().OnLevelCompleteCondition();
  }
  // The coins in memory; those in the save file appear in the controller's record.
  int Coins() const { return game::SaveData::Instance()->Coins; }
};

TEST_F(KillTally, TheLabelShowsKillsAgainstTheLevelsTargetFromTheFirstStart) {
  Load(1);
  EXPECT_EQ(Label(), "0 / 10");
  Kill(3);
  EXPECT_EQ(Label(), "3 / 10");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Controller().calls, Names{});
}

TEST_F(KillTally, TheKillThatReachesTheTargetPaysTheRewardTimesTheLevelOnce) {
  struct Row {
    const char* name;
    int level;
    std::vector<int> levelKills;
    int kills;
    const char* label;
    int coins;
    Names reported;
  };
  const Row rows[] = {
      {"one short", 3, {10, 2, 3}, 2, "2 / 3", 0, {}},
      {"at the target", 3, {10, 2, 3}, 3, "3 / 3", 300, {"OnLevelCheck 0 (saved coins 300)"}},
      {"beyond it", 3, {10, 2, 3}, 5, "5 / 3", 300, {"OnLevelCheck 0 (saved coins 300)"}},
      {"a target of 0", 2, {10, 0}, 1, "1 / 0", 200, {"OnLevelCheck 0 (saved coins 200)"}},
      // Beacon runs and the like: the kills alone, never a reward nor an objective.
      {"no kill target", 2, {10, game::Handler::kNoKillTarget}, 120, "120", 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    game::SaveData::StartNew();
    Load(row.level);
    Handler().LevelKills = row.levelKills;
    Kill(row.kills);
    EXPECT_EQ(Label(), row.label);
    EXPECT_EQ(Coins(), row.coins);
    EXPECT_EQ(Controller().calls, row.reported);
    EXPECT_EQ(Handler().LevelReward, row.coins ? row.coins : 100) << "the field keeps the amount paid";
  }
}

TEST_F(KillTally, ALevelWithoutATargetCountsButNeverPays) {
  // The fixture has no target for level 4, so the label shows "?" and a log message names the
  // level.
  Load(4);
  Kill(2);
  EXPECT_EQ(Label(), "2 / ?");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Controller().calls, Names{});
  EXPECT_TRUE(log.Contains("LevelKills has no kill target for Level->4 in the inspector !"));
}

}  // namespace
}  // namespace player_test

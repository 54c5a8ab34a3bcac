// The end of a level: objectives one after another, the win with its unlock and save, the final
// level, the loss with its reason, and reports that come after the outcome is decided.
#include <gtest/gtest.h>

#include "core/save_file_format.h"
#include "core/vesk_save_load.h"
#include "platform/time/clock.h"
#include "tests/level/gameplay_scene.h"

namespace level_test {
namespace {

// The level number the save file holds.
int SavedLevel(const storage_test::TempFolder& folder) {
  // The read is checked with EXPECT, which doesn't stop the test: a missing or unreadable file is
  // reported as a failure, and the level of a default SaveData still comes back for the caller to
  // compare.
  game::SaveData saved;
  EXPECT_EQ(game::ReadSaveDataText(folder.Read(game::Vesk_SaveLoad::kFileName), saved), game::SaveTextResult::Read);
  return saved.Level;
}

// Every line that starts with `prefix`.
int CountLines(const engine::LogCapture& log, const std::string& prefix) {
  int n = 0;
  // rfind with start position 0 can match only at the very beginning of the line, so a prefix
  // found further in doesn't count; the comparison adds 1 or 0.
  for (const std::string& line : log.Texts()) n += line.rfind(prefix, 0) == 0;
  return n;
}

// Each report takes effect within the TaskComplete call, since no frame is run in between: the
// point just reached is hidden, the next one shown and its instruction put up. Two of three
// reports leave the outcome open.
TEST_F(GamePlayScene, ObjectivesComeOneAfterAnother) {
  StartLevel({.objectives = 3});
  Game().TaskComplete();
  EXPECT_EQ(Controller().FinishCount, 2);
  EXPECT_EQ(Controller().ObjectivesLeft, 2);
  EXPECT_FALSE(scene.finishPoints[0][0]->ActiveSelf());
  EXPECT_TRUE(scene.finishPoints[0][1]->ActiveSelf());
  EXPECT_EQ(scene.instructionText->GetText(), InstructionOf(1, 1));
  Game().TaskComplete();
  EXPECT_FALSE(scene.finishPoints[0][1]->ActiveSelf());
  EXPECT_TRUE(scene.finishPoints[0][2]->ActiveSelf());
  EXPECT_EQ(scene.instructionText->GetText(), InstructionOf(1, 2));
  EXPECT_FALSE(Controller().OutcomeDecided());
}

TEST_F(GamePlayScene, WinningTheHighestLevelUnlocksTheNextAndSavesItAtOnce) {
  Game().CurrentLevel = 3;
  StartLevel({.levels = 4, .objectives = 2});
  // The unlocked level equals the level being played, which is what makes this win raise it.
  // Saving 3 first means that the 4 read from the file below can only come from the win itself.
  game::SaveData::Instance()->Level = 3;
  game::Vesk_SaveLoad::SaveProgress();
  log.Clear();

  Game().TaskComplete();
  Game().TaskComplete();
  // Decided: the last finish point hidden, the music off, the countdown stopped, saved at once.
  EXPECT_FALSE(scene.finishPoints[2][1]->ActiveSelf());
  // InstructionOf takes a 1-based level and a 0-based objective, so this is the second and last
  // instruction of level 3, still in place after the win.
  EXPECT_EQ(scene.instructionText->GetText(), InstructionOf(3, 1)) << "no instruction after the last";
  EXPECT_FALSE(scene.music->ActiveSelf());
  EXPECT_EQ(SoundsPlaying(), (std::vector<std::string>{"level complete"}));
  EXPECT_TRUE(Controller().TimerPaused);
  EXPECT_EQ(game::SaveData::Instance()->Level, 4);
  EXPECT_EQ(SavedLevel(folder), 4);
  // The dialog after GameWinDelay (1.5 s), the world frozen and an interstitial 2 s later.
  Run(1.25f);
  // Five frames of 0.25 s have passed; the sixth reaches 1.5 s and opens the dialog. The freeze is
  // then due at 1.5 + 2 = 3.5 s, so time still runs at 3.25 s.
  EXPECT_FALSE(scene.levelComplete->ActiveSelf());
  Run(0.25f);
  EXPECT_TRUE(scene.levelComplete->ActiveSelf());
  EXPECT_FALSE(scene.finalComplete->ActiveSelf());
  Run(1.75f);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  Run(0.25f);
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "gameplay_3_completed=====gameplay_3_completed======3",
                         "Show Ad Called ----------> Sequence ID : 2 | Scene : Game Play - Level : 3",
                         "Ad shown: interstitial (Level selection)",
                     }));
}

// Level 3 is already unlocked while level 2 is played, so the win must leave both the value in
// memory and the one in the file at 3. Four seconds cover the whole 3.5 s win sequence.
TEST_F(GamePlayScene, WinningAnOlderLevelUnlocksNothing) {
  Game().CurrentLevel = 2;
  StartLevel({.levels = 4, .objectives = 1});
  game::SaveData::Instance()->Level = 3;
  game::Vesk_SaveLoad::SaveProgress();
  Game().TaskComplete();
  Run(4);
  EXPECT_EQ(game::SaveData::Instance()->Level, 3);
  EXPECT_EQ(SavedLevel(folder), 3);
  EXPECT_TRUE(scene.levelComplete->ActiveSelf());
}

TEST_F(GamePlayScene, TheFinalLevelHasItsOwnDialogAndNoNextLevel) {
  Game().CurrentLevel = 2;
  StartLevel({.levels = 2, .objectives = 1});
  // Matches the level played, so the win counts as one on the highest level and raises the number
  // to 3, although the scene has just two levels.
  game::SaveData::Instance()->Level = 2;
  log.Clear();
  Game().TaskComplete();
  Run(4);
  EXPECT_TRUE(scene.finalComplete->ActiveSelf());
  EXPECT_FALSE(scene.levelComplete->ActiveSelf());
  EXPECT_EQ(game::SaveData::Instance()->Level, 3) << "no cap on the unlock";
  // The final level's completion line carries no level number in its name, unlike the
  // gameplay_3_completed form of the other levels; only the value at the end tells the level.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "gameplay_completed=====gameplay_completed======2",
                         "Show Ad Called ----------> Sequence ID : 2 | Scene : Game Play - Level : 2",
                         "Ad shown: interstitial (Level selection)",
                     }));
  log.Clear();
  Controller().NextLevel();
  // One frame gives a requested scene load the chance to show itself before the checks that
  // nothing happened.
  world.Step(kFrame);
  EXPECT_EQ(Game().CurrentLevel, 2);
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(scene.loadingScreen->ActiveSelf());
}

struct Loss {
  const char* name;
  bool reasonBased;
  int reason;
  bool panelShown;
  std::string reasonText;
  std::vector<std::string> lines;  // from the report to the frozen world
};
// GoogleTest finds this by argument-dependent lookup and prints a failing row by its name instead
// of dumping its bytes.
void PrintTo(const Loss& row, std::ostream* out) { *out << row.name; }

class Losses : public GamePlayScene, public ::testing::WithParamInterface<Loss> {};

TEST_P(Losses, ShowTheFailedDialogWithTheirReason) {
  const Loss& loss = GetParam();
  // ReasonBased goes through tweak because that runs before the controller starts.
  StartLevel({.tweak = [&](game::Vesk_GameController& c) { c.ReasonBased = loss.reasonBased; }});
  log.Clear();
  Game().GameLoose(loss.reason);
  // These checks come before any frame: the reason, the silenced music and the sound are due at
  // the report, while the dialog waits for its delay.
  EXPECT_EQ(scene.reasonObject->ActiveSelf(), loss.panelShown);
  EXPECT_EQ(scene.gameOverText->GetText(), loss.reasonText);
  EXPECT_FALSE(scene.music->ActiveSelf());
  EXPECT_EQ(SoundsPlaying(), (std::vector<std::string>{"level failed"}));
  Run(0.75f);
  EXPECT_FALSE(scene.levelFailed->ActiveSelf());
  Run(0.25f);  // GameLooseDelay
  EXPECT_TRUE(scene.levelFailed->ActiveSelf());
  EXPECT_FALSE(scene.levelComplete->ActiveSelf());
  // The loss follows the win's pattern with a shorter delay: dialog at 1 s, frozen world 2 s after
  // it.
  Run(2);
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_EQ(Lines(), loss.lines);
  EXPECT_EQ(game::SaveData::Instance()->Level, 1);
}

const std::vector<std::string> kFailedLines = {
    "gameplay_1_failed=====gameplay_1_failed======1",
    "Show Ad Called ----------> Sequence ID : 2 | Scene : Game Play - Level : 1",
                         "Ad shown: interstitial (Level selection)",
};

// Reasons 0 and 1 have texts. Index 5 has none, so it adds one log line and keeps the panel
// hidden, yet the loss runs on as usual. In the last row reason 0 would be valid, but ReasonBased
// is off, so no text appears.
INSTANTIATE_TEST_SUITE_P(
    Table, Losses,
    ::testing::Values(Loss{"Destroyed", true, 0, true, "You were destroyed", kFailedLines},
                      Loss{"TimeUp", true, 1, true, "Time is up", kFailedLines},
                      Loss{"UnknownReason", true, 5, false, "",
                           {"Game over reason for index 5 does not exist !", kFailedLines[0], kFailedLines[1], kFailedLines[2]}},
                      Loss{"NoReasons", false, 0, false, "", kFailedLines}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePlayScene, TheReasonPanelShowsTheReasonsIcon) {
  StartLevel();
  Game().GameLoose(1);
  EXPECT_EQ(scene.gameOverLogo->picture.path, "Icons/time_up.png");
}

// Once the outcome is decided, nothing else may start a second one.
TEST_F(GamePlayScene, AHitDuringTheWinDelayIsIgnored) {
  StartLevel({.objectives = 1});
  log.Clear();
  Game().TaskComplete();
  // Well inside the 1.5 s before the win dialog, so both reports below arrive while the win is
  // decided but not yet shown.
  Run(0.5f);
  Game().GameLoose(0);
  Game().TaskComplete();
  Run(5);
  EXPECT_TRUE(scene.levelComplete->ActiveSelf());
  EXPECT_FALSE(scene.levelFailed->ActiveSelf());
  EXPECT_FALSE(scene.reasonObject->ActiveSelf());
  // The ignored reports are logged ahead of the completion line, which shows that this line is
  // written later in the win sequence and not at the deciding TaskComplete.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "Level outcome already decided, ignoring the report !",
                         "Level outcome already decided, ignoring the report !",
                         "gameplay_1_completed=====gameplay_1_completed======1",
                         "Show Ad Called ----------> Sequence ID : 2 | Scene : Game Play - Level : 1",
                         "Ad shown: interstitial (Level selection)",
                     }));
  // Raised from 1 to 2 once; the ignored second TaskComplete must not unlock a further level.
  EXPECT_EQ(game::SaveData::Instance()->Level, 2);
}

TEST_F(GamePlayScene, AnObjectiveAfterTheLossIsIgnored) {
  StartLevel({.objectives = 2});
  log.Clear();
  Game().GameLoose(0);
  Game().TaskComplete();
  Game().TaskComplete();  // the objectives are all reported now: still no win
  Game().GameLoose(0);
  Run(5);
  EXPECT_TRUE(scene.levelFailed->ActiveSelf());
  EXPECT_FALSE(scene.levelComplete->ActiveSelf());
  EXPECT_EQ(game::SaveData::Instance()->Level, 1) << "a lost level unlocks nothing";
  // The two come from the TaskComplete calls. A loss repeated after a loss has its own message,
  // checked next, whereas a loss reported after a win gets this one.
  EXPECT_EQ(CountLines(log, "Level outcome already decided"), 2);
  EXPECT_TRUE(log.Contains("Game loose being called multiple times !"));
  EXPECT_EQ(CountLines(log, "gameplay_1_failed"), 1);
  EXPECT_EQ(CountLines(log, "gameplay_1_completed"), 0);
  EXPECT_EQ(CountLines(log, "Show Ad Called"), 1);
}

TEST_F(GamePlayScene, AReportOnALevelWithoutObjectivesIsWarnedAbout) {
  StartLevel({.objectives = 0});
  log.Clear();
  Game().TaskComplete();
  // No frame is run after the report, so the list holds just what TaskComplete logs directly: the
  // warning alone.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"No Objectives have been defined in the inspector !"}));
  EXPECT_TRUE(Controller().OutcomeDecided());
}

}  // namespace
}  // namespace level_test

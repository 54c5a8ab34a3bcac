// The level start: only the chosen level stays, the chosen character stands at its spawn point
// with its controls, the first objective is shown, and configuration gaps are reported.
#include <gtest/gtest.h>

#include "core/vesk_save_load.h"
#include "platform/audio/audio_source.h"
#include "platform/time/clock.h"
#include "tests/level/gameplay_scene.h"

namespace level_test {
namespace {

using engine::GameObject;

// Level 2 of 4 is chosen so that levels both before and after it have to go. The status and time
// scale are spoiled first, since the fresh values of a new run would not show whether the start
// resets them.
TEST_F(GamePlayScene, OnlyTheChosenLevelStaysWithItsFirstObjective) {
  Game().CurrentLevel = 2;
  Game().GameStatus = "Loose";  // left over from the last level
  engine::Time::SetTimeScale(0);  // left frozen behind the last dialog
  StartLevel({.levels = 4, .objectives = 3});

  for (int l = 0; l < 4; ++l) {
    SCOPED_TRACE("level " + std::to_string(l + 1));
    // The handles are tested as booleans because the other levels are destroyed, not just hidden;
    // a raw pointer to them would dangle. Index 1 is level 2.
    EXPECT_EQ(static_cast<bool>(scene.levelRoots[l]), l == 1);
    EXPECT_EQ(static_cast<bool>(scene.spawnPoints[l]), l == 1);
  }
  // Build creates each root inactive, so the start must have opened this one.
  EXPECT_TRUE(scene.levelRoots[1]->ActiveSelf());
  EXPECT_FALSE(Game().GameStatus.has_value());
  EXPECT_EQ(engine::Time::TimeScale(), 1);

  // The first of three objectives: its finish point and instruction only.
  EXPECT_EQ(Game().Objectives, 3);
  EXPECT_EQ(Controller().ObjectivesLeft, 3);
  // FinishCount counts the finish points shown so far, not those completed: it is 1 before
  // anything is done, and after the first completion it is 2 with 2 objectives left.
  EXPECT_EQ(Controller().FinishCount, 1);
  EXPECT_TRUE(scene.finishPoints[1][0]->ActiveSelf());
  EXPECT_FALSE(scene.finishPoints[1][1]->ActiveSelf());
  EXPECT_FALSE(scene.finishPoints[1][2]->ActiveSelf());
  EXPECT_EQ(scene.instructionText->GetText(), InstructionOf(2, 0));
  EXPECT_EQ(Controller().currentLevel, 2);
  EXPECT_EQ(Controller().StartLevel, 2);

  // Every panel closed; an untimed level has no countdown display and no tick.
  for (GameObject* panel : {scene.levelComplete, scene.finalComplete, scene.levelFailed, scene.gameExit,
                            scene.loadingScreen, scene.pauseMenu, scene.helpScreen, scene.timer})
    EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
  EXPECT_FALSE(Controller().IsInvoking("GameTimer"));

  // The sound-effects source under "SFXController", where it stands.
  GameObject* fx = Controller().FX_AudioSource.Get();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Name(), "FX_AudioSource");
  EXPECT_EQ(fx->Parent(), scene.sfxController);
  EXPECT_EQ(Controller().AudioSource_Parent.Get(), scene.sfxController);
  EXPECT_TRUE(engine::math::Approximately(fx->transform().Position(), engine::Vector3(0, 5, 0)));
  ASSERT_NE(fx->GetComponent<engine::AudioSource>(), nullptr);
  EXPECT_EQ(fx->GetComponent<engine::AudioSource>()->Priority(), 128);

  // The progress record loaded once for the run, then the start event.
  EXPECT_TRUE(Game().Initialized);
  // Comparing the whole list also catches extra lines. The data folder is new for each test, hence
  // the line about creating a new game.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "New Game Creation Successful --> " + game::Vesk_SaveLoad::GetSavePath(),
                         "gameplay_2_started=====gameplay_2_started======2",
                     }));
}

TEST_F(GamePlayScene, ATimedLevelShowsItsCountdownFromTheStart) {
  StartLevel({.timed = true, .minutes = 1, .seconds = 30});
  EXPECT_TRUE(scene.timer->ActiveSelf());
  EXPECT_TRUE(Controller().IsInvoking("GameTimer"));
  // 1:30 is 90 seconds, and the tick at the start takes one off: 89, shown as 01:29.
  EXPECT_FLOAT_EQ(Controller().LevelTime, 89);  // the first tick ran at once
  EXPECT_EQ(scene.timerText->GetText(), "01:29");
}

// Characters are counted from 0 and levels from 1, so CurrentPlayer 1 is the middle one of three
// slots, with neighbours on both sides to be hidden. The level is left at 1, whose spawn point
// Build puts at x = 10 * 1.
TEST_F(GamePlayScene, TheChosenCharacterStartsAtTheSpawnPointWithItsControls) {
  Game().CurrentPlayer = 1;
  StartLevel({.slots = 3});

  EXPECT_EQ(Controller().PlayerMain.Get(), scene.players[1]);
  EXPECT_TRUE(scene.players[1]->ActiveSelf());
  EXPECT_FALSE(scene.players[0]->ActiveSelf());
  EXPECT_FALSE(scene.players[2]->ActiveSelf());
  EXPECT_TRUE(engine::math::Approximately(scene.players[1]->transform().Position(), engine::Vector3(10, 0, 3)));
  EXPECT_TRUE(engine::math::Approximately(scene.players[1]->transform().Rotation(), engine::math::Euler(0, 90, 0)));
  // Slot 1 has a controls object; slots 0 and 2 canvas groups, hidden.
  EXPECT_TRUE(scene.controls[1]->ActiveSelf());
  for (int k : {0, 2}) {
    // A hidden canvas group is checked by its three properties instead of ActiveSelf: it must be
    // invisible, and it must also neither react to input nor block touches meant for the controls
    // in use.
    EXPECT_FLOAT_EQ(scene.groups[k]->Alpha(), 0);
    EXPECT_FALSE(scene.groups[k]->interactable);
    EXPECT_FALSE(scene.groups[k]->blocksRaycasts);
  }
}

// Slot 0 is a canvas group by its even index, and the tweak sets the other flag as well. The group
// wins: its controls object is left alone both when the slot is chosen and when it is switched
// away from.
TEST_F(GamePlayScene, ControlsThatAreBothKindsAreACanvasGroupOnly) {
  Game().CurrentPlayer = 0;
  StartLevel({.tweak = [](game::Vesk_GameController& c) { c.Players[0].isGameObject = true; }});
  EXPECT_FLOAT_EQ(scene.groups[0]->Alpha(), 1);
  EXPECT_TRUE(scene.groups[0]->interactable);
  EXPECT_TRUE(scene.groups[0]->blocksRaycasts);
  EXPECT_FALSE(scene.controls[1]->ActiveSelf());

  Controller().SwitchPlayer(1, true);
  EXPECT_FLOAT_EQ(scene.groups[0]->Alpha(), 0);
  EXPECT_TRUE(scene.controls[0]->ActiveSelf()) << "the slot's controls object is not its controls";
  EXPECT_TRUE(scene.controls[1]->ActiveSelf());
  EXPECT_FALSE(scene.players[0]->ActiveSelf());
}

// The second argument of SwitchPlayer says whether the previous character is deactivated. With
// false, both characters stay active, yet the controls still move to the new one: group 2 is
// hidden and group 0 shown.
TEST_F(GamePlayScene, ASwitchMayLeaveThePreviousCharacterActive) {
  Game().CurrentPlayer = 2;
  StartLevel({.slots = 3});
  log.Clear();

  Controller().SwitchPlayer(0, false);
  EXPECT_TRUE(scene.players[2]->ActiveSelf());
  EXPECT_TRUE(scene.players[0]->ActiveSelf());
  EXPECT_EQ(Controller().PlayerMain.Get(), scene.players[0]);
  EXPECT_FLOAT_EQ(scene.groups[2]->Alpha(), 0);
  EXPECT_FLOAT_EQ(scene.groups[0]->Alpha(), 1);

  // A slot that does not exist changes nothing.
  Controller().SwitchPlayer(5, true);
  // The index is checked before anything is changed, so slot 0 stays the current one and the only
  // trace is the logged line.
  EXPECT_EQ(Controller().currentPlayer, 0);
  EXPECT_EQ(Controller().PlayerMain.Get(), scene.players[0]);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Player at index-> 5 does not exist !"}));

  // Through the game state, the previous character goes.
  Game().SwitchPlayer(1, true);
  EXPECT_FALSE(scene.players[0]->ActiveSelf());
  EXPECT_TRUE(scene.players[1]->ActiveSelf());
  EXPECT_TRUE(scene.controls[1]->ActiveSelf());
}

// One faulty setup and what the start must log about it. `level` counts from 1 and `player` from
// 0, as in the game state; `reported` lists the warnings and errors in order; `starts` is false
// where no start event may follow.
struct StartProblem {
  const char* name;
  SceneSetup setup;
  int level;
  int player;
  std::vector<engine::LogEntry> reported;
  bool starts = true;
};
// GoogleTest finds this by its name and argument type and prints the row's name in failure
// messages instead of the bytes of the struct.
void PrintTo(const StartProblem& row, std::ostream* out) { *out << row.name; }

class StartProblems : public GamePlayScene, public ::testing::WithParamInterface<StartProblem> {};

// The chosen level and character go into the game state before StartLevel, because the first frame
// already reads them.
TEST_P(StartProblems, AreReportedAndTheLevelStillStarts) {
  Game().CurrentLevel = GetParam().level;
  Game().CurrentPlayer = GetParam().player;
  StartLevel(GetParam().setup);
  // Information lines are left out so that rows need not list the new record and the start event.
  // The rest must match in order and number, so one fault may not set off further reports.
  std::vector<engine::LogEntry> reported;
  for (const engine::LogEntry& e : log.Entries())
    if (e.level != engine::LogLevel::Info) reported.push_back(e);
  EXPECT_EQ(reported, GetParam().reported);
  const std::string level = std::to_string(GetParam().level);
  const bool started = log.Contains("gameplay_" + level + "_started=====gameplay_" + level + "_started======" + level);
  EXPECT_EQ(started, GetParam().starts);
  // A fault in a later objective does not hold back the first: the row without an instruction for
  // objective 2 still shows one finish point. Only a level without objectives shows none.
  if (started) {
    EXPECT_EQ(Controller().FinishCount, GetParam().setup.objectives > 0 ? 1 : 0);
  }
}

using engine::LogLevel;
// Messages count levels and objectives from 1, so Levels[3].Objectives[1] is reported as level 4,
// objective 2. The last row asks for level 3 of the default two and is the one that must not
// start. Row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StartProblems,
    ::testing::Values(
        StartProblem{"NoCharacterSlots", {.slots = 0}, 1, 0,
                     {{LogLevel::Error, "No Players have been assigned in the inspector !"}}},
        StartProblem{"ObjectiveWithoutInstruction",
                     {.levels = 4,
                      .objectives = 3,
                      .tweak = [](game::Vesk_GameController& c) { c.Levels[3].Objectives[1].Instruction = ""; }},
                     4, 0,
                     {{LogLevel::Warning, "Please write insctruction for Level->4 Objective->2 in the inspector !"}}},
        StartProblem{"LevelWithoutObjectives", {.objectives = 0}, 1, 0,
                     {{LogLevel::Error, "No Objectives have been defined in the inspector !"}}},
        StartProblem{"RewardWithoutTable",
                     {.tweak = [](game::Vesk_GameController& c) { c.Levels[0].GiveReward = true; }}, 1, 0,
                     {{LogLevel::Error, "No Rewards have been defined in the inspector !"}}},
        StartProblem{"NegativeCharacter", {}, 1, -1, {{LogLevel::Error, "-1 Index not found"}}},
        StartProblem{"CharacterBeyondTheSlots", {}, 1, 5,
                     {{LogLevel::Error, "Player->5 has not been assigned in the inspector !"}}},
        StartProblem{"LevelBeyondTheList", {}, 3, 0,
                     {{LogLevel::Error, "Level->3 has not been defined in the inspector !"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test

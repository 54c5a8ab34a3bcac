// The roster reconciliation: the characters of the selection scene against the saved lock
// states, for a first start, characters added, removed, and reordered.
#include <gtest/gtest.h>

#include "core/vesk_save_load.h"
#include "frontend/player_data_handler.h"
#include "tests/frontend/frontend_fixture.h"

namespace frontend_test {
namespace {

using game::PlayerAttributes;
using game::PlayerDataHandler;
using game::PlayerStats;
using Saved = std::vector<PlayerStats>;

// A roster entry with its editor lock state.
PlayerAttributes Character(std::string name, bool locked) {
  PlayerAttributes p;
  p.Name = std::move(name);
  p.Locked = locked;
  return p;
}

std::vector<bool> Locks(const std::vector<PlayerAttributes>& roster) {
  std::vector<bool> locks;
  for (const PlayerAttributes& p : roster) locks.push_back(p.Locked);
  return locks;
}

struct RosterCase {
  const char* name;
  Saved saved;
  std::vector<PlayerAttributes> roster;
  Saved savedAfter;
  std::vector<bool> rosterLocks;
};

class Roster : public FrontendRun, public ::testing::WithParamInterface<RosterCase> {};

TEST_P(Roster, IsReconciledWithTheSavedLockStatesAndSaved) {
  const RosterCase& c = GetParam();
  game::SaveData::StartNew().Players = c.saved;

  std::vector<PlayerAttributes> roster = PlayerDataHandler::CheckSaveDataPlayers(c.roster);

  EXPECT_EQ(game::SaveData::Instance()->Players, c.savedAfter);
  EXPECT_EQ(Locks(roster), c.rosterLocks);
  // The reconciled list is what the file holds now.
  game::SaveData::StartNew();
  game::Vesk_SaveLoad::LoadProgress();
  EXPECT_EQ(game::SaveData::Instance()->Players, c.savedAfter);
}

const PlayerAttributes kA = Character("A", false), kB = Character("B", true), kC = Character("C", true);

INSTANTIATE_TEST_SUITE_P(
    Cases, Roster,
    ::testing::Values(
        // Nothing saved yet: the roster with its editor lock states.
        RosterCase{"FirstStart", {}, {kA, kB, kC}, {{"A", false}, {"B", true}, {"C", true}}, {false, true, true}},
        // A character added by an update goes to the end locked as the editor says; the bought
        // one stays bought.
        RosterCase{"Added", {{"A", false}, {"B", false}}, {kA, kB, kC}, {{"A", false}, {"B", false}, {"C", true}},
                   {false, false, true}},
        // The middle character removed: its entry goes and the third moves up to match by name.
        RosterCase{"Removed", {{"A", false}, {"B", false}, {"C", false}}, {kA, kC}, {{"A", false}, {"C", false}},
                   {false, false}},
        // Reordered with the same count: the saved list stays, and each lock reaches its name.
        RosterCase{"Reordered", {{"A", false}, {"B", false}, {"C", true}}, {kA, kC, kB},
                   {{"A", false}, {"B", false}, {"C", true}}, {false, true, false}},
        // A removed name saved twice goes twice; a roster longer than what is left keeps its
        // editor states past the end of the saved list.
        RosterCase{"RemovedTwice", {{"X", false}, {"A", false}, {"X", false}, {"Y", true}}, {kA, kB},
                   {{"A", false}}, {false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GiveUnique, KeepsTheEntriesOfTheBigListMissingFromTheSmallOneInOrder) {
  const Saved small{{"B", false}};
  const Saved big{{"C", true}, {"B", true}, {"A", false}};
  EXPECT_EQ(PlayerDataHandler::giveUnique(small, big), (Saved{{"C", true}, {"A", false}}));
  EXPECT_EQ(PlayerDataHandler::giveUnique(big, small), Saved{});
}

}  // namespace
}  // namespace frontend_test

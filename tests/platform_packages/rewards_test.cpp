// The rewards service stand-in: its settings, timed and daily claims counted in calendar time,
// its state kept across runs in the data folder, its events, its claim panel and the scenario
// actions that claim headless.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/packages/rewards/reward_panel.h"
#include "platform/packages/rewards/rewards_service.h"
#include "platform/packages/rewards/rewards_system.h"
#include "platform/scene/script_actions.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "tests/platform_storage/temp_folder.h"

namespace {

using namespace engine;
using namespace engine::rewards;

// Seconds in a day. The clock and the waits are in seconds too, so the clock's value divided by
// this gives the day number that the daily rewards go by.
constexpr double kDay = 86400;

// Calendar time of the test's own, in UTC: starts at noon of day 20000.
class TestClock final : public WallClock {
 public:
  // Takes a pointer and not a value, so a test moves time for a running service by changing its
  // own variable.
  explicit TestClock(double* now) : now_(now) {}
  double Now() const override { return *now_; }
  // Without an offset the days change at whole multiples of kDay, which keeps the day sums in
  // these tests simple.
  double UtcOffset() const override { return 0; }

 private:
  // Not owned. It points at the fixture's time, which must outlive each service that holds this
  // clock.
  double* now_;
};

// The tests count on these numbers: waits of 600 and 3600 seconds and a cycle of three days. Timed
// rewards are addressed by index from 0, daily ones by day from 1.
RewardSettings Offer() {
  RewardSettings s;
  s.timed = {{{"Coins", 50}, 600}, {{"Gems", 5}, 3600}};
  s.daily = {{"Coins", 100}, {"Coins", 200}, {"Coins", 500}};
  return s;
}

// One test plays several runs of the game by calling Run again. The runs share the folder, the
// clock and the list of claims, so what passes between them goes through the state file.
class RewardsTest : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::SetOverride(folder.Path()); }
  // Runs before the members are destroyed, so the override no longer names the temporary folder
  // when that goes away.
  void TearDown() override { DataFolder::SetOverride(""); }

  // A service as at the start of a run of the game, reading the state the last run left.
  std::unique_ptr<RewardsService> Run(RewardSettings settings = Offer()) {
    auto service = std::make_unique<RewardsService>(std::move(settings), std::make_unique<TestClock>(&now));
    // The handlers write to the fixture's list, so claims of different runs end up in one
    // sequence. The words "timed" and "day" keep index 1 and day 1 apart.
    service->SubscribePrizeClaimed([this](int i) { claimed.push_back("timed " + std::to_string(i)); });
    service->SubscribeDailyPrizeClaimed([this](int d) { claimed.push_back("day " + std::to_string(d)); });
    return service;
  }
  // A state file that cannot be read gives an empty text, so callers can compare without checking
  // first.
  std::string StateText() const { return DataFolder::ReadText(DataFolder::FilePath(RewardsState::kFile)).value_or(""); }

  storage_test::TempFolder folder;
  LogCapture log;
  // Noon leaves half a day on either side: a test can move on a few hours without crossing into
  // the next day.
  double now = 20000 * kDay + kDay / 2;
  std::vector<std::string> claimed;
};

TEST(RewardSettings, ReadsTimedAndDailyRewardsAndLeavesOutBadEntries) {
  LogCapture log;
  RewardSettings s = ParseRewardSettings(R"({
      "timed": [{"unit": "Coins", "amount": 50, "wait": 600}, {"amount": 5, "wait": -1}, {"amount": 2.5, "wait": 1}],
      "daily": [{"amount": 100}, "lots", {"unit": "Gems", "amount": 3, "colour": "red"}],
      "extra": 1})",
                                         "test.json");
  // The second entry falls to its negative wait and the third to its fractional amount; a bad
  // entry does not take the good ones with it.
  ASSERT_EQ(s.timed.size(), 1u);
  EXPECT_EQ(s.timed[0].reward.unit, "Coins");
  EXPECT_EQ(s.timed[0].wait, 600);
  // The text "lots" is left out, while the entry with the unknown "colour" is kept without that
  // setting. What was daily[2] in the file is therefore s.daily[1] here.
  ASSERT_EQ(s.daily.size(), 2u);
  EXPECT_EQ(s.daily[0].unit, "Coins") << "the unit defaults to coins";
  EXPECT_EQ(s.daily[1].amount, 3);
  // Compares the whole list, so an extra, missing or reordered warning fails. The indices in the
  // texts are those of the file, not of the rewards that were kept.
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{
                "Reward settings \"test.json\": timed[1]: \"wait\" must be a number of seconds, 0 or more; reward left out",
                "Reward settings \"test.json\": timed[2]: \"amount\" must be a whole number; reward left out",
                "Reward settings \"test.json\": daily[1]: must be an object; reward left out",
                "Reward settings \"test.json\": daily[2]: unknown setting \"colour\" ignored",
                "Reward settings \"test.json\": unknown setting \"extra\" ignored",
            }));
  // Unreadable text gives a service without rewards, not an absent one; only an explicit "present"
  // of false switches it off.
  RewardSettings broken = ParseRewardSettings("{", "broken.json");
  EXPECT_TRUE(broken.present);
  EXPECT_TRUE(broken.timed.empty());
  EXPECT_FALSE(ParseRewardSettings(R"({"present": false})", "off.json").present);
}

TEST(RewardSettings, TheGamesContentFileOffersRewards) {
  // Checks only that something is offered, so amounts and waits in the content can change without
  // touching this test.
  RewardSettings s = LoadRewardSettings();
  EXPECT_TRUE(s.present);
  EXPECT_FALSE(s.timed.empty());
  EXPECT_FALSE(s.daily.empty());
}

TEST_F(RewardsTest, TimedRewardBecomesClaimableAfterItsWaitAndStartsOver) {
  auto service = Run();
  EXPECT_FALSE(service->IsReady(0));
  // A first run has no saved state, so each wait starts in full when the service is made.
  EXPECT_EQ(service->SecondsUntilReady(0), 600);
  EXPECT_FALSE(service->Claim(0));
  EXPECT_TRUE(log.Contains("Rewards: timed reward 0 is not ready yet (600 s left)"));
  // One second short of the 600. Together with the next step this pins the limit: the reward is
  // ready at exactly 600 seconds, not after it.
  now += 599;
  EXPECT_FALSE(service->IsReady(0));
  now += 1;
  EXPECT_TRUE(service->IsReady(0));
  EXPECT_FALSE(service->IsReady(1));
  EXPECT_TRUE(service->Claim(0));
  EXPECT_TRUE(log.Contains("Rewards: timed reward 0 claimed: 50 Coins"));
  EXPECT_EQ(claimed, (std::vector<std::string>{"timed 0"}));
  EXPECT_FALSE(service->IsReady(0)) << "the wait starts over at the claim";
  // The new wait counts from the claim, so a reward collected late does not become ready sooner
  // the next time.
  EXPECT_EQ(service->SecondsUntilReady(0), 600);
  ASSERT_NE(service->GetReward(1), nullptr);
  EXPECT_EQ(service->GetReward(1)->unit, "Gems");
  EXPECT_EQ(service->GetReward(1)->amount, 5);
}

TEST_F(RewardsTest, ClaimsThatCannotBeMadeChangeNothing) {
  auto service = Run();
  // By now both timed rewards are ready, so the refusals below come from the index and not from a
  // wait.
  now += 10 * kDay;
  const std::string before = StateText();
  EXPECT_FALSE(service->Claim(2));
  EXPECT_FALSE(service->Claim(-1));
  EXPECT_EQ(service->GetReward(7), nullptr);
  EXPECT_EQ(service->GetDailyReward(0), nullptr);
  // Days run from 1 to 3 here, so 0 and 4 are the nearest ones outside on either side.
  EXPECT_EQ(service->GetDailyReward(4), nullptr);
  EXPECT_TRUE(log.Contains("Rewards: there is no timed reward 2 (2 configured)"));
  EXPECT_TRUE(log.Contains("Rewards: there is no daily reward of day 4 (3 days configured)"));
  EXPECT_TRUE(claimed.empty());
  EXPECT_EQ(StateText(), before);

  // Made after the state text has been compared, because this run uses the same folder. Without
  // daily rewards the day is 0, which is not a valid day.
  auto nothing = Run(RewardSettings{});
  EXPECT_FALSE(nothing->ClaimDaily());
  EXPECT_TRUE(log.Contains("Rewards: no daily rewards are configured"));
  EXPECT_EQ(nothing->DailyDay(), 0);
}

TEST_F(RewardsTest, DailyRewardsFollowTheDaysInARow) {
  struct Step {
    double advance;  // days since the previous step
    bool claims;
    int day;  // the day claimed (or tried)
  };
  // Time adds up over the rows. The claims fall on days 20000 to 20004 and on 20007, and the last
  // row goes back to 20002, before the latest claim.
  const Step steps[] = {
      {0, true, 1},      // first run: day 1
      {0.25, false, 1},  // the same afternoon: already claimed
      {1, true, 2},      // the next day
      {1, true, 3},
      {1, true, 1},      // after the last day: day 1 again
      {1, true, 2},
      {3, true, 1},      // missed two days: back to day 1
      {-5, false, 1},    // the calendar clock set back: nothing until the claim's day has passed
  };
  auto service = Run();
  int n = 0;
  for (const Step& s : steps) {
    now += s.advance * kDay;
    // Read before claiming. On a day already claimed it still names the day that was claimed, as
    // the second row expects.
    const int day = service->DailyDay();
    EXPECT_EQ(day, s.day) << "step " << n;
    EXPECT_EQ(service->IsDailyReady(), s.claims) << "step " << n;
    // The number of events is compared as well, so a refused claim that still told its handlers
    // would be noticed.
    const size_t before = claimed.size();
    EXPECT_EQ(service->ClaimDaily(), s.claims) << "step " << n;
    if (s.claims) {
      ASSERT_EQ(claimed.size(), before + 1) << "step " << n;
      EXPECT_EQ(claimed.back(), "day " + std::to_string(s.day)) << "step " << n;
    } else {
      EXPECT_EQ(claimed.size(), before) << "step " << n;
    }
    ++n;
  }
  EXPECT_TRUE(log.Contains("Rewards: the daily reward of today is already claimed"));
  EXPECT_TRUE(log.Contains("Rewards: daily reward of day 3 claimed: 500 Coins"));
}

TEST_F(RewardsTest, StateIsKeptAcrossRunsInTheDataFolder) {
  {
    // The first run ends with this block, so whatever the second one knows it must have read from
    // the file.
    auto first = Run();
    now += 600;
    ASSERT_TRUE(first->Claim(0));
    ASSERT_TRUE(first->ClaimDaily());
  }
  std::string why;
  auto saved = ParseRewardsState(StateText(), why);
  ASSERT_TRUE(saved) << why;
  EXPECT_EQ(saved->dailyDay, 1);
  // Both timed rewards are saved, also the one that has not been claimed yet.
  EXPECT_EQ(saved->timedReadyAt.size(), 2u);

  now += 300;
  auto second = Run();
  // The claim was made at second 600, so the reward is ready at 1200; it is now second 900.
  EXPECT_EQ(second->SecondsUntilReady(0), 300) << "the wait went on while the game was closed";
  // This one has been waiting since the first run began, 900 seconds ago, and the claim of the
  // other did not touch it.
  EXPECT_EQ(second->SecondsUntilReady(1), 3600 - 900);
  EXPECT_FALSE(second->IsDailyReady());
  now += kDay;
  EXPECT_EQ(second->DailyDay(), 2);
  // Loading the state and asking about it change nothing, even though a new day has begun; only a
  // claim does.
  EXPECT_EQ(second->State(), *saved);
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, 1u) << "only the state file: no temporary file is left behind";
}

TEST_F(RewardsTest, ABrokenStateFileStartsTheTimersOverAndAFailedWriteKeepsTheOldOne) {
  // Valid JSON of the wrong shape, so the file gets past the parser and must be refused by the
  // check of its contents.
  folder.Write(RewardsState::kFile, "{\"timed\": 3}");
  auto service = Run();
  const std::string path = DataFolder::FilePath(RewardsState::kFile);
  EXPECT_TRUE(log.Contains("Rewards: the state file " + path + " is unreadable (\"timed\" is not a list); kept it as " +
                           path + ".corrupt, the reward timers start over"));
  EXPECT_EQ(folder.Read(std::string(RewardsState::kFile) + ".corrupt"), "{\"timed\": 3}");
  EXPECT_EQ(service->SecondsUntilReady(0), 600);
  const std::string good = StateText();
  now += 600;
  // Set after the service has started and just before the claim, so that the claim's own save is
  // the write that fails.
  DataFolder::FailNextWriteAfter(5);
  EXPECT_TRUE(service->Claim(0)) << "the claim stands for this run";
  // The file still holds the complete old state, not the first part of the new one. The next run
  // would therefore not know of this claim.
  EXPECT_EQ(StateText(), good);
}

// A state file too large to be one is kept aside unread; something that cannot be read at all
// is left as it is and nothing is saved over it.
TEST_F(RewardsTest, ALargeStateFileIsKeptAsideAndAnUnreadableOneIsNeverWrittenOver) {
  const std::string path = DataFolder::FilePath(RewardsState::kFile);
  // 2 << 20 is 2,097,152 bytes. The log text below names the size, so it is built from the string
  // itself.
  const std::string large(2 << 20, ' ');
  folder.Write(RewardsState::kFile, large);
  { auto service = Run(); }
  EXPECT_TRUE(log.Contains("Rewards: the state file " + path + " is unreadable (" + std::to_string(large.size()) +
                           " bytes, too large to be one); kept it as " + path + ".corrupt, the reward timers start over"));
  EXPECT_EQ(folder.Read(std::string(RewardsState::kFile) + ".corrupt").size(), large.size());
  EXPECT_NE(StateText(), "") << "a new state file in its place";

  // A directory under the file's name cannot be read as a file, which gives the second case:
  // something is there but its contents are unknown.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  auto service = Run();
  now += 600;
  // The reward can still be claimed in this run; what is given up is the saving.
  EXPECT_TRUE(service->Claim(0));
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_TRUE(log.Contains("Rewards: the state file " + path +
                           " cannot be read; the reward timers start over and this run saves nothing over it"));
}

TEST_F(RewardsTest, AWaitLongerThanConfiguredStartsOverAfterTheClockWentBack) {
  { auto first = Run(); }
  // The first run saved a time 600 seconds ahead of its clock. Seen from two days earlier that is
  // 172800 + 600 = 173400 seconds away, more than the configured 600, so the wait is cut back to
  // 600.
  now -= 2 * kDay;
  auto second = Run();
  EXPECT_EQ(second->SecondsUntilReady(0), 600);
}

TEST_F(RewardsTest, AHandlerRemovedDuringTheEventIsNotCalled) {
  auto service = Run();
  // Declared ahead of the first handler, which takes it by reference: the id is filled in only
  // when the second handler is subscribed, but before the event fires.
  RewardsService::HandlerId later = 0;
  std::vector<int> seen;
  service->SubscribePrizeClaimed([&](int i) {
    seen.push_back(i);
    service->UnsubscribePrizeClaimed(later);
  });
  later = service->SubscribePrizeClaimed([&](int) { seen.push_back(-1); });
  now += 600;
  service->Claim(0);
  // A -1 in the list would mean that the event still called the second handler after the first had
  // removed it.
  EXPECT_EQ(seen, (std::vector<int>{0}));
}

TEST_F(RewardsTest, ScenarioActionsClaimHeadless) {
  World world;
  // The system takes over the service, which is why the test reaches it only through the system
  // from here on.
  RewardsSystem::Of(world).Install(Run());
  // Makes both timed rewards ready, so the index given to the action decides which one is claimed.
  now += 3600;
  const ScriptAction* claim = ScriptActions::Find("claimReward");
  const ScriptAction* daily = ScriptActions::Find("claimDailyReward");
  // Both actions are called through these pointers below, so the test must stop here if one is not
  // found.
  ASSERT_TRUE(claim && daily);
  (*claim)(world, {{"do", "claimReward"}, {"index", 1}});
  (*daily)(world, {{"do", "claimDailyReward"}});
  (*claim)(world, {{"do", "claimReward"}});
  // The third call has no index and claims nothing; it does not fall back to reward 0, although
  // that one is ready.
  EXPECT_EQ(claimed, (std::vector<std::string>{"timed 1", "day 1"}));
  EXPECT_TRUE(log.Contains("Script: a claimReward action needs a whole number \"index\""));
  EXPECT_EQ(RewardsService::Instance(), RewardsSystem::Of(world).Service());
  EXPECT_EQ(RewardsSystem::Of(world).Panel(), nullptr) << "headless there is no panel";

  RewardsSystem::Of(world).Remove();
  (*daily)(world, {{"do", "claimDailyReward"}});
  EXPECT_TRUE(log.Contains("Script: claimDailyReward: the rewards service is absent"));
}

TEST_F(RewardsTest, ThePanelShowsEachRewardAndClaimsWhatIsReady) {
  World world;
  UiSystem::Of(world).SetScreenSize({1280, 720});
  RewardsService& service = RewardsSystem::Of(world).Install(Run());
  RewardPanel& panel = RewardsSystem::Of(world).ShowPanelInWidgets();
  world.Step(0.1f);
  ASSERT_NE(panel.Overlay(), nullptr);
  EXPECT_FALSE(panel.Window()->ActiveSelf()) << "closed until the player opens it";

  panel.ToggleButton()->Click();
  // World steps do not move the calendar clock, so the test does it by hand: 600 - 61 = 539
  // seconds show as 8:59 and 3600 - 61 = 3539 as 58:59.
  now += 61;
  // The texts are brought up to date during a step, so one is needed after each change of time or
  // claim before reading them.
  world.Step(0.1f);
  EXPECT_TRUE(service.PanelOpen());
  EXPECT_TRUE(panel.Window()->ActiveInHierarchy());
  EXPECT_EQ(panel.StatusText(0)->GetText(), "in 8:59");
  EXPECT_EQ(panel.StatusText(1)->GetText(), "in 58:59");
  EXPECT_FALSE(panel.ClaimButton(0)->Interactable());
  // kDaily takes the place of an index and picks the daily reward's row, for the text as well as
  // for the claim button.
  EXPECT_EQ(panel.StatusText(RewardPanel::kDaily)->GetText(), "Ready");

  panel.ClaimButton(0)->Click();  // not ready: the button ignores it
  panel.ClaimButton(RewardPanel::kDaily)->Click();
  world.Step(0.1f);
  EXPECT_EQ(claimed, (std::vector<std::string>{"day 1"}));
  EXPECT_EQ(panel.StatusText(RewardPanel::kDaily)->GetText(), "Come back tomorrow");

  // 661 seconds since the start, past the 600 of the first reward. The panel stayed open, so its
  // row must change while it is shown.
  now += 600;
  world.Step(0.1f);
  EXPECT_EQ(panel.StatusText(0)->GetText(), "Ready");
  panel.ClaimButton(0)->Click();
  panel.CloseButton()->Click();
  world.Step(0.1f);
  // The early click on the timed reward left no entry: "timed 0" appears once, after the daily
  // claim.
  EXPECT_EQ(claimed, (std::vector<std::string>{"day 1", "timed 0"}));
  EXPECT_FALSE(service.PanelOpen());
  EXPECT_FALSE(panel.Window()->ActiveSelf());
}

}  // namespace

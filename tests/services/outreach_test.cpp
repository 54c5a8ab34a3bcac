// Rate-us dialog, cross promotion and the claimed-rewards counters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/application.h"
#include "platform/packages/rewards/rewards_system.h"
#include "platform/packages/tween/ease.h"
#include "platform/scene/content.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/prize_claim_counter.h"
#include "services/rate_us.h"
#include "services/vesk_cross_promotion.h"
#include "tests/services/progress_run.h"
#include "tests/support/object_at.h"
#include "tests/support/temp_content.h"

namespace services_test {
namespace {

using engine::Image;
using game::RateUs;

// ---------------------------------------------------------------------------- rate us

const char* kRateUs = R"({"objects": [
  {"name": "Rate Us", "components": [{"type": "RateUs", "fields": {
     "TweenPanel": "Rate Us/Content/Panel",
     "Stars": [{"object": "Rate Us/Content/Panel/1", "component": "Image"},
               {"object": "Rate Us/Content/Panel/2", "component": "Image"},
               {"object": "Rate Us/Content/Panel/3", "component": "Image"},
               {"object": "Rate Us/Content/Panel/4", "component": "Image"},
               {"object": "Rate Us/Content/Panel/5", "component": "Image"}],
     "_RateUs": "Rate Us/Content/Store", "_ThankYou": "Rate Us/Content/Thanks"}}],
   "children": [{"name": "Content", "active": false, "children": [
     {"name": "Panel", "children": [
       {"name": "1", "components": [{"type": "Image", "fields": {"fillAmount": 0}}]},
       {"name": "2", "components": [{"type": "Image", "fields": {"fillAmount": 0}}]},
       {"name": "3", "components": [{"type": "Image", "fields": {"fillAmount": 0}}]},
       {"name": "4", "components": [{"type": "Image", "fields": {"fillAmount": 0}}]},
       {"name": "5", "components": [{"type": "Image", "fields": {"fillAmount": 0}}]}]},
     {"name": "Store", "active": false}, {"name": "Thanks", "active": false}]}]},
  {"name": "Open", "components": [{"type": "Button", "fields": {"onClick": [{"target": "Rate Us", "operation": "ShowRateUs", "arg": true}]}}]},
  {"name": "Confirm", "components": [{"type": "Button", "fields": {"onClick": [{"target": "Rate Us", "operation": "ShowRateUs"}]}}]}
]})";

// Loads the dialog from the scene text above into a fresh world. The two buttons stand outside the
// dialog, so they can be clicked while it is hidden: "Open" calls ShowRateUs with true, and
// "Confirm" calls it with no argument, which is how a rating gets recorded.
class RateUsDialog : public ProgressRun {
 protected:
  RateUsDialog() {
    // Instance is static and outlives a world, so it is cleared before the scene loads; what the
    // tests then find in it was set by this world's dialog.
    RateUs::Instance.Reset();
    engine::Content::LoadSceneText(world, kRateUs, "Rate Us");
    // The scene text leaves "Rate Us" active. This first frame lets the dialog start, and the
    // tests rely on it being hidden afterwards.
    Step();
  }
  // Finds inactive objects too, which the checks on a hidden dialog need. A path that matches
  // nothing gives null, and the helpers below dereference the result without a check, so paths
  // must match the scene text exactly.
  engine::GameObject* At(const std::string& path) const { return test_support::ObjectAt(world, path); }
  RateUs& Dialog() const { return *At("Rate Us")->GetComponent<RateUs>(); }
  // Stars are numbered from 1 to 5, as their objects are named in the scene, not from 0.
  Image& Star(int n) const { return *At("Rate Us/Content/Panel/" + std::to_string(n))->GetComponent<Image>(); }
  float Scale() const { return At("Rate Us/Content/Panel")->transform().LocalScale().x; }
  void Click(const std::string& button) const { At(button)->GetComponent<engine::Button>()->Click(); }
};

TEST_F(RateUsDialog, StartsHiddenAndPopsInWhenOpened) {
  EXPECT_FALSE(At("Rate Us")->ActiveSelf());
  EXPECT_EQ(RateUs::Instance.Get(), &Dialog());
  Click("Open");
  EXPECT_TRUE(At("Rate Us")->ActiveSelf());
  EXPECT_TRUE(At("Rate Us/Content")->ActiveSelf());
  Step();
  // One 0.05 s frame covers the 0.01 s fold and only about 0.04 s of the 0.25 s rise, so the panel
  // must still be small here.
  EXPECT_LT(Scale(), 0.5f);
  Step(6);  // 0.3 s: folded in 0.01 s, then up in 0.25 s
  EXPECT_FLOAT_EQ(Scale(), 1);
  Dialog().ThankYou();
  EXPECT_FALSE(At("Rate Us")->ActiveSelf());
}

TEST_F(RateUsDialog, StarsFillOneAfterAnotherAndPickTheFollowUpByTheThreshold) {
  struct Row {
    int stars;
    bool high;
  };
  // The rows go back and forth across the threshold between 3 and 4 on one dialog, so each
  // follow-up must also be switched off again when the other is chosen. Going from 4 stars to 1
  // also shows that stars filled by an earlier row are emptied.
  for (Row row : {Row{3, false}, Row{4, true}, Row{1, false}, Row{5, true}}) {
    SCOPED_TRACE(std::to_string(row.stars) + " stars");
    Dialog().ShowRateUs(true);
    Dialog().OnclickStars(row.stars);
    // The follow-up at once, the stars one by one, 0.1 s each.
    EXPECT_EQ(At("Rate Us/Content/Store")->ActiveSelf(), row.high);
    EXPECT_EQ(At("Rate Us/Content/Thanks")->ActiveSelf(), !row.high);
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(Star(n).raycastTarget) << "star " << n;  // a new pick may come
    Step(2);  // 0.1 s
    EXPECT_FLOAT_EQ(Star(1).FillAmount(), 1);
    if (row.stars > 1) {
      EXPECT_LT(Star(2).FillAmount(), 1);
    }
    // 0.6 s more makes 0.7 s since the pick, beyond the 0.5 s that five stars take. With 4 stars
    // picked, stars 1 to 4 are then full and star 5 is still at 0.
    Step(12);
    for (int n = 1; n <= 5; ++n) {
      EXPECT_FLOAT_EQ(Star(n).FillAmount(), n <= row.stars ? 1 : 0) << "star " << n;
      EXPECT_TRUE(Star(n).raycastTarget) << "star " << n;
    }
    // Closes the dialog so that the next row opens it again from hidden.
    Dialog().ThankYou();
  }
}

TEST_F(RateUsDialog, ANewPickWhileTheStarsFillStartsOverFromEmpty) {
  Dialog().ShowRateUs(true);
  Dialog().OnclickStars(5);
  Step(5);  // 0.25 s: two stars full, the third filling
  // The first pick was above the threshold and had switched the store follow-up on; the lower pick
  // has to take it back as well as empty the stars.
  Dialog().OnclickStars(2);
  EXPECT_FALSE(At("Rate Us/Content/Store")->ActiveSelf());
  // 0.6 s is longer than the 0.25 s the first pick had left, so if its filling were still running,
  // stars 3 to 5 would end up full and fail the check.
  Step(12);
  for (int n = 1; n <= 5; ++n) EXPECT_FLOAT_EQ(Star(n).FillAmount(), n <= 2 ? 1 : 0) << "star " << n;
}

TEST_F(RateUsDialog, OnceConfirmedItIsNeverShownAgainAlsoAfterARestart) {
  Click("Open");
  Click("Confirm");
  EXPECT_FALSE(At("Rate Us")->ActiveSelf());
  EXPECT_EQ(engine::Preferences::GetInt("RateUs"), 1);
  // Drops the lines logged so far, so that the last check counts just the two refused openings:
  // one by the button, one after the reload.
  log->Clear();
  Click("Open");
  EXPECT_FALSE(At("Rate Us")->ActiveSelf());
  // Reload reads the preferences from the data folder again, so the dialog stays hidden below only
  // if confirming had already written the value out.
  engine::Preferences::Reload();  // what the next run reads
  Dialog().ShowRateUs(true);
  EXPECT_FALSE(At("Rate Us")->ActiveSelf());
  EXPECT_EQ(log->Texts(), (std::vector<std::string>{"Already Rated", "Already Rated"}));
}

// ---------------------------------------------------------------------------- cross promotion

const char* kThreeGames = R"(<?xml version="1.0"?>
<games>
  <game><name>One</name><bundleid>com.test.one</bundleid><appid>1</appid></game>
  <game><name>Two</name><bundleid>com.test.two</bundleid><appid>2</appid><extra/></game>
  <game><name>Three</name><bundleid>com.test.three</bundleid><appid>3</appid></game>
</games>)";

// Gives each test its own content folder for the game lists and icons. The list of games and its
// Initialized flag are static, shared by the panels of a run, and the opened links are recorded in
// Application, so both are reset before and after each test.
class CrossPromotion : public ProgressRun {
 protected:
  CrossPromotion() {
    game::Vesk_CrossPromotion::ResetForTesting();
    engine::Application::Reset();
    engine::Application::SetHeadless(true);
  }
  ~CrossPromotion() override {
    game::Vesk_CrossPromotion::ResetForTesting();
    engine::Application::Reset();
    engine::Application::SetHeadless(false);
  }
  // The panel looks its list up by developer name, so `identity` must be spelled like the
  // Developers value given to Panel(). The folder is created first because opening a file for
  // writing does not create missing folders.
  void WriteList(const std::string& identity, const std::string& text) {
    std::filesystem::create_directories(content.Path() + "/CrossPromotion/Developers");
    content.Write("CrossPromotion/Developers/" + identity + ".xml", text);
  }
  // An icon is found by the game's bundle id within the developer's folder. A game for which this
  // is not called has no icon picture, which some tests depend on.
  void WriteIcon(const std::string& identity, const std::string& bundle) {
    std::filesystem::create_directories(content.Path() + "/CrossPromotion/Icons/" + identity);
    // The smallest PNG header the loader reads a size from.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0, 0x1f, 0x15, 0xc4, 0x89};
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before a panel looks for it.
    std::ofstream(content.Path() + "/CrossPromotion/Icons/" + identity + "/" + bundle + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png), sizeof png);
  }
  // A panel with both layouts, promoting `identity`'s games.
  game::Vesk_CrossPromotion& Panel(const std::string& name, game::Developers identity,
                                   game::Promo type = game::Promo::Banner) {
    // The fields are filled in after AddComponent, so callers step the world before they look at
    // the result. The world owns the objects; the returned reference is good until the panel's
    // object is destroyed.
    engine::GameObject* root = world.CreateObject(name);
    auto* promo = root->AddComponent<game::Vesk_CrossPromotion>();
    promo->EnabePromotion = true;
    promo->Developr = identity;
    promo->PromoType = type;
    promo->StoreHost = "https://store.example";
    promo->PromotionPanel = world.CreateObject("Area", root);
    promo->BannerPanel = world.CreateObject("Banner", promo->PromotionPanel.Get());
    promo->FramePanel = world.CreateObject("Frame", promo->PromotionPanel.Get());
    promo->Icon_banner = world.CreateObject("Icon", promo->BannerPanel.Get())->AddComponent<Image>();
    promo->Name_banner = world.CreateObject("Name", promo->BannerPanel.Get())->AddComponent<engine::Text>();
    promo->Icon_frame = world.CreateObject("Icon", promo->FramePanel.Get())->AddComponent<Image>();
    return *promo;
  }
  // Seconds of 0.05 s frames.
  void Run(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Reads the banner's text, the one name label Panel() creates, so it is meant for panels with
  // the Banner layout.
  static std::string Shown(const game::Vesk_CrossPromotion& p) { return p.Name_banner->GetText(); }

  testing_support::TempContent content;
};

TEST_F(CrossPromotion, RotatesThroughTheGamesFromOneSecondOnEveryRepeat) {
  WriteList("Besktal", kThreeGames);
  WriteIcon("Besktal", "com.test.one");
  game::Vesk_CrossPromotion& panel = Panel("Promo", game::Developers::Besktal);
  Step();
  const double started = engine::Time::Now();
  EXPECT_TRUE(panel.PromotionPanel->ActiveSelf());
  EXPECT_TRUE(panel.BannerPanel->ActiveSelf());
  EXPECT_FALSE(panel.FramePanel->ActiveSelf());
  panel.OpenPromoGame();  // nothing shown yet: nothing to open
  EXPECT_TRUE(engine::Application::OpenedURLs().empty());

  std::vector<std::string> shown;
  for (float at : {1.0f, 6.0f, 11.0f, 16.0f}) {
    // Each wait is worked out from the clock rather than added to the last one, so rounding to
    // whole frames does not build up. The first wait of 1.02 s becomes 20 frames, and the next, up
    // to 6.02 s, 100 more.
    Run(static_cast<float>(started + at + 0.02 - engine::Time::Now()));
    shown.push_back(Shown(panel));
  }
  // The fourth sample wraps round to the first game. "Two" has an additional <extra/> element in
  // the list and must be read all the same.
  EXPECT_EQ(shown, (std::vector<std::string>{"One", "Two", "Three", "One"}));
  // The picture path is relative to the content folder and has no ".png", unlike the file
  // WriteIcon() creates.
  EXPECT_EQ(panel.Icon_banner->picture.path, "CrossPromotion/Icons/Besktal/com.test.one");
  panel.OpenPromoGame();
  EXPECT_EQ(engine::Application::OpenedURLs(),
            std::vector<std::string>{"https://store.example/store/apps/details?id=com.test.one"});
  // A game without an icon picture is promoted with an empty icon.
  Run(5);
  EXPECT_EQ(Shown(panel), "Two");
  // Game "One" had an icon just before, so this also shows that the old picture is removed rather
  // than left beside the new name.
  EXPECT_TRUE(panel.Icon_banner->picture.Empty());
}

TEST_F(CrossPromotion, TheFirstPanelToStartChoosesTheListForTheRun) {
  WriteList("Besktal", kThreeGames);
  WriteList("Nivora", R"(<games><game><name>Other</name><bundleid>b</bundleid><appid>9</appid></game></games>)");
  game::Vesk_CrossPromotion& first = Panel("First", game::Developers::Besktal);
  Step();
  // Created a frame after the first panel, when the list has been chosen. Its own list holds one
  // game, so the size of 3 below shows that list was not used, while the layout still follows each
  // panel's own PromoType.
  game::Vesk_CrossPromotion& second = Panel("Second", game::Developers::Nivora, game::Promo::Frame);
  Run(1.1f);
  EXPECT_EQ(game::Vesk_CrossPromotion::PromoGames.size(), 3u);
  EXPECT_EQ(Shown(first), "One");
  EXPECT_TRUE(second.FramePanel->ActiveSelf());
  EXPECT_FALSE(second.BannerPanel->ActiveSelf());
  EXPECT_EQ(second.Icon_frame->picture.path, "");  // game One, which has no icon here
}

TEST_F(CrossPromotion, ABadListIsReportedOnceAndThePanelStaysHidden) {
  struct Row {
    const char* name;
    const char* list;  // null: no file
    const char* problem;
  };
  const Row rows[] = {
      {"missing", nullptr, "is missing"},
      {"malformed", "<games><game><name>One</name></games>", "is not well-formed XML"},
      {"empty", "<games/>", "holds no game"},
      {"no bundle id", R"(<games><game><name>One</name><bundleid>a</bundleid><appid>1</appid></game>
                             <game><name>Two</name><appid>2</appid></game></games>)", "has a game without \"bundleid\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this, the static state left by the previous row could keep the new panel from
    // reading its list.
    game::Vesk_CrossPromotion::ResetForTesting();
    std::filesystem::remove_all(content.Path() + "/CrossPromotion");
    if (row.list) WriteList("Quorvel", row.list);
    log->Clear();
    game::Vesk_CrossPromotion& panel = Panel(row.name, game::Developers::Quorvel);
    // Two seconds go past the one-second mark at which a good list shows its first game, so a
    // warning repeated by a later attempt would be counted too.
    Run(2);
    const auto warnings = log->Texts(engine::LogLevel::Warning);
    // ASSERT rather than EXPECT, because the next check reads warnings[0].
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("CrossPromotion/Developers/Quorvel " + std::string(row.problem)), std::string::npos)
        << warnings[0];
    // In the "no bundle id" row the first game is complete, yet it is not kept: one bad game
    // rejects the whole list.
    EXPECT_TRUE(game::Vesk_CrossPromotion::PromoGames.empty());
    EXPECT_FALSE(panel.PromotionPanel->ActiveSelf());
    EXPECT_FALSE(panel.IsInvoking("RepeatPromo"));
    // The rows share one world, so this row's panel is removed before the next row steps it.
    world.Destroy(&panel.gameObject());
  }
}

// ---------------------------------------------------------------------------- claimed rewards

class FixedClock : public engine::rewards::WallClock {
 public:
  // Time stands still, so no result here depends on the machine's clock or on how long a test
  // runs.
  double Now() const override { return 1'000'000; }
  double UtcOffset() const override { return 0; }
};

// A rewards service with two timed prizes, index 0 paying 50 Coins and index 1 paying 5 Gems, and
// a daily prize of 100 Coins. Both counters sit on one object and add to the same preference,
// MY_REWARD_KEY.
class ClaimedRewards : public ProgressRun {
 protected:
  ClaimedRewards() {
    engine::rewards::RewardSettings settings;
    settings.timed = {{{"Coins", 50}, 0}, {{"Gems", 5}, 0}};
    settings.daily = {{"Coins", 100}};
    // Install takes the service over, so `service` is a plain pointer that must not be deleted.
    // Its file goes into the run's temporary folder, which keeps claims from reaching another
    // test.
    service = &engine::rewards::RewardsSystem::Of(world).Install(std::make_unique<engine::rewards::RewardsService>(
        settings, std::make_unique<FixedClock>(), folder.File("Rewards.json")));
    engine::GameObject* o = world.CreateObject("Counters");
    timed = o->AddComponent<game::PrizeClaimCounter>();
    o->AddComponent<game::DailyPrizeClaimCounter>();
    // Lets the counters start before a test makes its first claim.
    Step();
  }
  engine::rewards::RewardsService* service = nullptr;
  game::PrizeClaimCounter* timed = nullptr;
};

TEST_F(ClaimedRewards, EachClaimPaysItsCoinsAndAddsToTheCounter) {
  // Starting from 100 tells adding from overwriting: the timed prize makes 150 and the daily one
  // 250, while the coins, starting at 0, go to 50 and then 150.
  engine::Preferences::SetInt("MY_REWARD_KEY", 100);
  log->Clear();
  ASSERT_TRUE(service->Claim(0));
  EXPECT_EQ(engine::Preferences::GetInt("MY_REWARD_KEY"), 150);
  EXPECT_EQ(Coins(), 50);
  ASSERT_TRUE(service->ClaimDaily());
  EXPECT_EQ(engine::Preferences::GetInt("MY_REWARD_KEY"), 250);
  EXPECT_EQ(Coins(), 150);
  // The counter's lines, after each of the service's own.
  std::vector<std::string> counted;
  for (const std::string& line : log->Texts(engine::LogLevel::Info))
    if (line.rfind("Rewards:", 0) != 0) counted.push_back(line);
  EXPECT_EQ(counted, (std::vector<std::string>{"Coins", "50", "Coins", "100"}));
  // Both flushed at once: the next run reads them.
  EXPECT_NE(SaveText().find("\"Coins\": 150"), std::string::npos) << SaveText();
  // Reads the preferences from disk again, so 250 can be found only if the counter saved it
  // without waiting for the run to end.
  engine::Preferences::Reload();
  EXPECT_EQ(engine::Preferences::GetInt("MY_REWARD_KEY"), 250);
}

// The counter adds up amounts whatever their unit, so 5 Gems raise it by 5, but the progress
// record's coins stay at 0.
TEST_F(ClaimedRewards, APrizeInAnotherUnitIsCountedButPaysNoCoins) {
  ASSERT_TRUE(service->Claim(1));
  EXPECT_EQ(engine::Preferences::GetInt("MY_REWARD_KEY"), 5);
  EXPECT_EQ(Coins(), 0);
}

// The claim itself succeeds with the counter off. What was missed is not made up later: after two
// claims of 5 the counter stands at 5, not 10.
TEST_F(ClaimedRewards, ADisabledCounterCountsNothing) {
  timed->SetEnabled(false);
  ASSERT_TRUE(service->Claim(1));
  EXPECT_EQ(engine::Preferences::GetInt("MY_REWARD_KEY"), 0);
  timed->SetEnabled(true);
  ASSERT_TRUE(service->Claim(1));
  EXPECT_EQ(engine::Preferences::GetInt("MY_REWARD_KEY"), 5);
}

}  // namespace
}  // namespace services_test

// Ad requests of the screens: the log line of each, the ad-free run, the one banner view of the
// run, and a run without an ad SDK.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/services/services_fixture.h"

namespace {

using engine::LogEntry;
using engine::LogLevel;
using game::GameManager;
using game::Vesk_AdsManager;
using services_test::FreshRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AdsManager = FreshRun;

TEST_F(AdsManager, EachRequestLogsOneLineAndAsksTheSdk) {
  Vesk_AdsManager::ShowInterstitial(4, "Game Play - Level : 2");
  world.Step(0.1f);  // the interstitial closes, headless
  Vesk_AdsManager::ShowRewardedVideo(0, "Rewarded Video");
  Vesk_AdsManager::ShowBanner(1, "Main Menu");
  Vesk_AdsManager::HideBanner();
  const auto info = [](const char* text) { return LogEntry{LogLevel::Info, text}; };
  EXPECT_THAT(log->Entries(),
              ElementsAre(info("Show Ad Called ----------> Sequence ID : 4 | Scene : Game Play - Level : 2"),
                          info("Show Ad Called ----------> Sequence ID : 0 | Scene : Rewarded Video"),
                          info("Show Banner Called ----------> Sequence ID : 1 | Scene : Main Menu"),
                          info("Hide Banner Called ---------->")));
  EXPECT_THAT(Calls(), ElementsAre("ShowInterstitial(4)", "ShowRewardedVideo(0)", "CreateBannerView()",
                                   "ShowBanner(1, view 1)", "HideBanner(view 1)"));
}

// Ad-free run: interstitials and banners are silent; rewarded videos and hiding still happen.
TEST_F(AdsManager, AdFreeRunSilencesInterstitialsAndBanners) {
  Vesk_AdsManager::ShowBanner(1, "Main Menu");
  GameManager::Instance().SessionAd = true;
  log->Clear();
  sdk->ClearRecord();

  Vesk_AdsManager::ShowInterstitial(1, "Main Menu");
  Vesk_AdsManager::ShowBanner(1, "Main Menu");
  EXPECT_THAT(log->Texts(), IsEmpty());
  EXPECT_THAT(Calls(), IsEmpty());

  Vesk_AdsManager::ShowRewardedVideo(0, "Rewarded Video");
  Vesk_AdsManager::HideBanner();
  EXPECT_THAT(log->Texts(), ElementsAre("Show Ad Called ----------> Sequence ID : 0 | Scene : Rewarded Video",
                                        "Hide Banner Called ---------->"));
  EXPECT_THAT(Calls(), ElementsAre("ShowRewardedVideo(0)", "HideBanner(view 1)"));
  EXPECT_THAT(sdk->Screen().banners, IsEmpty());
}

TEST_F(AdsManager, HideBannerBeforeAnyBannerAsksTheSdkNothing) {
  Vesk_AdsManager::HideBanner();
  EXPECT_THAT(log->Texts(), ElementsAre("Hide Banner Called ---------->"));
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_EQ(Vesk_AdsManager::BannerView, nullptr);
}

// The first banner makes the view; every later one, in any scene, uses the same view, and a
// hidden banner comes back in it.
TEST_F(AdsManager, OneBannerViewForTheWholeRunAcrossSceneLoads) {
  world.scenes().Register("MainMenu", 1, nullptr);
  world.scenes().Register("LevelSelection", 2, nullptr);
  world.scenes().LoadScene("MainMenu");
  world.Step(0.1f);
  Vesk_AdsManager::ShowBanner(1, "Main Menu");
  const auto view = Vesk_AdsManager::BannerView;
  ASSERT_NE(view, nullptr);

  world.scenes().LoadScene("LevelSelection");
  world.Step(0.1f);
  Vesk_AdsManager::HideBanner();
  world.scenes().LoadScene("MainMenu");
  world.Step(0.1f);
  Vesk_AdsManager::ShowBanner(1, "Main Menu");

  EXPECT_EQ(Vesk_AdsManager::BannerView, view);
  EXPECT_THAT(Calls(), ElementsAre("CreateBannerView()", "ShowBanner(1, view 1)", "HideBanner(view 1)",
                                   "ShowBanner(1, view 1)"));
  ASSERT_EQ(sdk->Screen().banners.size(), 1u);
  EXPECT_EQ(sdk->Screen().banners[0].viewId, view->Id());
}

// Without an SDK each operation logs the one warning and nothing else, ad-free run or not.
TEST_F(AdsManager, WithoutAnSdkEveryOperationWarnsOnce) {
  RemoveSdk();
  const std::pair<const char*, void (*)()> operations[] = {
      {"ShowInterstitial", [] { Vesk_AdsManager::ShowInterstitial(4, "Game Play - Level : 1"); }},
      {"ShowRewardedVideo", [] { Vesk_AdsManager::ShowRewardedVideo(0, "Rewarded Video"); }},
      {"ShowBanner", [] { Vesk_AdsManager::ShowBanner(1, "Main Menu"); }},
      {"HideBanner", [] { Vesk_AdsManager::HideBanner(); }},
  };
  for (bool adFree : {false, true}) {
    GameManager::Instance().SessionAd = adFree;
    for (const auto& [name, operation] : operations) {
      SCOPED_TRACE(std::string(name) + (adFree ? " in an ad-free run" : ""));
      log->Clear();
      operation();
      EXPECT_THAT(log->Entries(), ElementsAre(LogEntry{LogLevel::Warning, "Pravix Ads Instance Not Found !"}));
    }
  }
  EXPECT_EQ(Vesk_AdsManager::BannerView, nullptr);
  EXPECT_THAT(Calls(), IsEmpty());
}

}  // namespace

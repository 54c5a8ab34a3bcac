// How the local SDK paces interstitials when its settings ask it to: none before a level was
// played, none when the player goes back a screen, at most one per spacing; each decision logged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/platform_ads/ads_fixture.h"

namespace {

using ads_test::FrozenGameWithAds;
using ads_test::Placement;
using engine::ads::AdKind;
using engine::ads::AdSettings;
using engine::ads::LocalAdSdk;
using ::testing::ElementsAre;

class PacingTest : public FrozenGameWithAds {
 protected:
  LocalAdSdk& InstallPaced() {
    AdSettings settings;
    settings.placements = {Placement(1, {AdKind::Interstitial}, 0, 2), Placement(4, {AdKind::Interstitial}, 0, 2)};
    settings.interstitialSpacing = 120;
    settings.interstitialsBeforeFirstLevel = false;
    settings.interstitialsOnBack = false;
    LocalAdSdk& sdk = engine::ads::AdsSystem::Of(world).InstallLocal(std::move(settings));
    sdk.SetWentBack([this] { return back; });
    return sdk;
  }
  // Shows an interstitial of `sequence` and lets it play out; whether it was shown.
  bool Shown(LocalAdSdk& sdk, int sequence) {
    sdk.ShowInterstitial(sequence);
    const bool shown = sdk.Screen().fullScreen.has_value();
    Frames(2);
    return shown;
  }
  bool back = false;
};

TEST_F(PacingTest, OnePerSpacingAfterTheFirstLevelAndNoneOnTheWayBack) {
  engine::LogCapture log;
  LocalAdSdk& sdk = InstallPaced();
  Frames(30);
  EXPECT_FALSE(Shown(sdk, 1)) << "the player has not played a level yet";
  EXPECT_EQ(LastCall(sdk).result, "held back: no level played yet, 30 s after the last");

  sdk.LevelPlayed();
  EXPECT_TRUE(Shown(sdk, 4)) << "the first after a level: nothing to wait for";
  Frames(60);
  EXPECT_FALSE(Shown(sdk, 1)) << "62 s after the last";
  Frames(56);  // 120 s after the last one was shown
  back = true;
  EXPECT_FALSE(Shown(sdk, 1)) << "going back a screen";
  back = false;
  EXPECT_TRUE(Shown(sdk, 1));
  EXPECT_THAT(log.Texts(), ElementsAre("Ad held back: interstitial (Placement 1), 30 s after the last",
                                       "Ad shown: interstitial (Placement 4)",
                                       "Ad held back: interstitial (Placement 1), 62 s after the last",
                                       "Ad held back: interstitial (Placement 1), 120 s after the last",
                                       "Ad shown: interstitial (Placement 1)"));
}

TEST_F(PacingTest, WithoutPacingInTheSettingsEveryFreeCallShowsQuietly) {
  engine::LogCapture log;
  LocalAdSdk& sdk = Install({Placement(1, {AdKind::Interstitial}, 0, 2)}, /*headless*/ true);
  EXPECT_TRUE(Shown(sdk, 1));
  EXPECT_TRUE(Shown(sdk, 1));
  EXPECT_TRUE(log.Texts().empty());
}

}  // namespace

// What the local SDK puts on screen: interstitials, banners in their views, icon and native
// ads over their hosts; requests it has nothing for; start-up, addresses and the call record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform_ads/ads_fixture.h"

namespace {

using ads_test::FrozenGameWithAds;
using ads_test::Placement;
using engine::ads::AdCall;
using engine::ads::AdKind;
using engine::ads::AdSettings;
using engine::ads::BannerPosition;
using engine::ads::IconAnimation;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AdScreenTest = FrozenGameWithAds;

// Sends requests to a local SDK and reads the outcome from three places: Screen for what is up
// now, Record for every request with its result, and the presenter's last screen for what a window
// would have been given. The game clock is frozen, so watch times pass only through the frames
// each test runs. Without a presenter a full-screen ad closes itself when its time is over, while
// the test's player keeps it up until told to close it. Requests that cannot be served change
// nothing on screen but are still recorded.
TEST_F(AdScreenTest, HeadlessInterstitialStaysForItsWatchTimeThenCloses) {
  auto& sdk = Install({Placement(4, {AdKind::Interstitial}, 0, /*watchTime*/ 2)}, /*headless*/ true);
  sdk.ShowInterstitial(4);
  Frames(1.75f);
  ASSERT_TRUE(sdk.Screen().fullScreen);
  EXPECT_EQ(sdk.Screen().fullScreen->kind, AdKind::Interstitial);
  EXPECT_EQ(sdk.Screen().fullScreen->sequence, 4);
  Frames(0.25f);
  EXPECT_FALSE(sdk.Screen().fullScreen);
  EXPECT_EQ(sdk.CompletedEvents(), 0);  // an interstitial pays nothing
}

TEST_F(AdScreenTest, RequestsWithNothingToShowShowNothing) {
  auto& sdk = Install({Placement(1, {AdKind::Interstitial, AdKind::Banner}), Placement(3, {AdKind::Rewarded})});
  sdk.ShowInterstitial(9);
  sdk.ShowInterstitial(3);
  sdk.ShowRewardedVideo(3);
  sdk.LoadRewardedVideo(1);
  // This one is shown, and no frame or close follows, so it still holds the screen when the next
  // three calls are made. Loading a video is allowed meanwhile; showing one is not.
  sdk.ShowInterstitial(1);
  sdk.ShowInterstitial(1);
  sdk.LoadRewardedVideo(3);
  sdk.ShowRewardedVideo(3);
  EXPECT_THAT(sdk.Record().Calls(),
              ElementsAre(AdCall{"ShowInterstitial(9)", "not served: no placement 9"},
                          AdCall{"ShowInterstitial(3)", "not served: placement 3 has no interstitial"},
                          AdCall{"ShowRewardedVideo(3)", "not served: no video loaded"},
                          AdCall{"LoadRewardedVideo(1)", "not served: placement 1 has no rewarded"},
                          AdCall{"ShowInterstitial(1)", "shown"},
                          AdCall{"ShowInterstitial(1)", "not served: another ad is on screen"},
                          AdCall{"LoadRewardedVideo(3)", "loading"},
                          AdCall{"ShowRewardedVideo(3)", "not served: another ad is on screen"}));
  EXPECT_TRUE(sdk.IsRewardedVideoAvailable(3));  // the refused show did not use the video up
}

TEST_F(AdScreenTest, BannerViewShowsHidesAndShowsAgain) {
  auto& sdk = Install({Placement(1, {AdKind::Interstitial, AdKind::Banner}), Placement(2, {AdKind::Banner})});
  // The view carries the default place and size, and the record refers to it by number, as "view
  // 1".
  auto view = sdk.CreateBannerView();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->Settings().position, BannerPosition::Bottom);
  EXPECT_EQ(view->Settings().width, 320);
  EXPECT_EQ(view->Settings().height, 50);

  sdk.ShowBanner(1, *view);
  ASSERT_EQ(sdk.Screen().banners.size(), 1u);
  EXPECT_EQ(sdk.Screen().banners[0].sequence, 1);
  sdk.ShowBanner(2, *view);  // one banner per view: the new one replaces it
  ASSERT_EQ(sdk.Screen().banners.size(), 1u);
  EXPECT_EQ(sdk.Screen().banners[0].sequence, 2);

  sdk.HideBanner(*view);
  EXPECT_THAT(sdk.Screen().banners, IsEmpty());
  // Hiding an empty view is harmless. It is recorded as the fifth call, index 4, whose result is
  // checked at the end.
  sdk.HideBanner(*view);
  sdk.ShowBanner(1, *view);
  EXPECT_EQ(sdk.Screen().banners.size(), 1u);
  Frames(0.25f);
  EXPECT_EQ(player->last.banners.size(), 1u);  // the presenter is handed the banner every frame

  EXPECT_THAT(sdk.Record().Texts(), ElementsAre("CreateBannerView()", "ShowBanner(1, view 1)", "ShowBanner(2, view 1)",
                                                "HideBanner(view 1)", "HideBanner(view 1)", "ShowBanner(1, view 1)"));
  EXPECT_EQ(sdk.Record().Calls()[4].result, "nothing shown");
}

TEST_F(AdScreenTest, IconAndNativeAdsAreDrawnOverTheirHostsWhileTheyExist) {
  auto& sdk = Install({Placement(7, {AdKind::Icon}), Placement(8, {AdKind::Native})});
  engine::GameObject* canvas = world.CreateObject("Canvas");
  engine::GameObject* icon = world.CreateObject("Icon", canvas);
  engine::GameObject* native = world.CreateObject("Native", canvas);

  // An icon is identified by its host and placement together. A second request for the same pair
  // replaces the animation instead of adding an entry, so two hosted ads remain after these four
  // calls.
  sdk.ShowIconAd(*icon, 7, IconAnimation::Pulse, true);
  sdk.ShowIconAd(*icon, 7, IconAnimation::Shake, false);  // shown again: one icon, the new animation
  sdk.ShowNativeAd(*native, 8);
  sdk.ShowNativeAd(*icon, 7);  // 7 serves no native ad
  auto hosted = sdk.Screen().hosted;
  ASSERT_EQ(hosted.size(), 2u);
  EXPECT_EQ(hosted[0].kind, AdKind::Icon);
  EXPECT_EQ(hosted[0].host.Get(), icon);
  EXPECT_EQ(hosted[0].animation, IconAnimation::Shake);
  EXPECT_FALSE(hosted[0].repeats);
  EXPECT_EQ(hosted[1].kind, AdKind::Native);
  EXPECT_EQ(hosted[1].host.Get(), native);

  // A native ad is taken down by its sequence alone, whereas an icon needs its host as well.
  sdk.HideNativeAd(8);
  ASSERT_EQ(sdk.Screen().hosted.size(), 1u);
  sdk.DestroyIconAd(*icon, 7);
  EXPECT_THAT(sdk.Screen().hosted, IsEmpty());

  // A host that goes takes its ad with it.
  sdk.ShowIconAd(*icon, 7, IconAnimation::None, false);
  // Only the canvas is destroyed, and the icon goes with it as its child. The frames let the SDK
  // notice this and hand the presenter a screen without the ad.
  world.Destroy(canvas);
  Frames(0.5f);
  EXPECT_THAT(sdk.Screen().hosted, IsEmpty());
  EXPECT_THAT(player->last.hosted, IsEmpty());

  // The refused native ad on the icon is listed too. Hosts are written as paths when the call is
  // made, so the last entry still names an icon that no longer exists.
  EXPECT_THAT(sdk.Record().Texts(),
              ElementsAre("ShowIconAd(Canvas/Icon, 7, Pulse, repeats)", "ShowIconAd(Canvas/Icon, 7, Shake, once)",
                          "ShowNativeAd(Canvas/Native, 8)", "ShowNativeAd(Canvas/Icon, 7)", "HideNativeAd(8)",
                          "DestroyIconAd(Canvas/Icon, 7)", "ShowIconAd(Canvas/Icon, 7, None, once)"));
}

TEST_F(AdScreenTest, StartUpAndAddressesComeFromTheSettings) {
  AdSettings settings;
  settings.rateUsUrl = "https://a.example/rate";
  settings.moreGamesUrl = "https://a.example/more";
  auto& sdk = engine::ads::AdsSystem::Of(world).InstallLocal(settings);
  // Installing does not start the SDK; that takes its own call, which also passes on the player's
  // consent.
  EXPECT_FALSE(sdk.StartedUp());
  sdk.StartUp(true);
  EXPECT_TRUE(sdk.StartedUp());
  EXPECT_TRUE(sdk.UserConsent());
  EXPECT_EQ(sdk.RateUsUrl(), "https://a.example/rate");
  EXPECT_EQ(sdk.MoreGamesUrl(), "https://a.example/more");
  // Asking for an address counts as a call and is recorded, but the StartedUp and UserConsent
  // queries are not.
  EXPECT_THAT(sdk.Record().Texts(), ElementsAre("StartUp(consent true)", "RateUsUrl()", "MoreGamesUrl()"));
}

// A run that polls for a video ten times a second keeps only the latest calls.
TEST_F(AdScreenTest, CallRecordKeepsTheLatestCalls) {
  auto& sdk = Install({Placement(3, {AdKind::Rewarded})});
  const size_t limit = engine::ads::AdCallRecord::kLimit;
  // The first ten calls ask for 0 and the rest for 3. With ten calls over the limit exactly the
  // zeros must fall out, so the oldest entry left asks for 3. If new calls were refused instead, a
  // 0 would still be in front.
  for (size_t i = 0; i < limit + 10; ++i) sdk.IsRewardedVideoAvailable(i < 10 ? 0 : 3);
  EXPECT_EQ(sdk.Record().Calls().size(), limit);
  EXPECT_EQ(sdk.Record().Calls().front().call, "IsRewardedVideoAvailable(3)");
}

}  // namespace

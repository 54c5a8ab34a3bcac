// The ads in a window, as widgets: a full-screen ad that covers the screen and counts down to
// its reward, its close button, the banner strip, icon and native ads over their hosts, and the
// choice between the overlay and the headless presenter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "platform/packages/ads/default_ad_presenter.h"
#include "platform/packages/ads/ui_ad_presenter.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "tests/platform_ads/ads_fixture.h"

namespace {

using ads_test::FrozenGameWithAds;
using ads_test::Placement;
using engine::GameObject;
using engine::Rect;
using engine::UiSystem;
using engine::ads::AdKind;
using engine::ads::AdSettings;
using engine::ads::IconAnimation;
using engine::ads::LocalAdSdk;
using engine::ads::UiAdPresenter;
using ::testing::IsEmpty;

// Runs the SDK with a presenter that builds real widgets, then taps them and reads their texts and
// rectangles as a player would. A request only changes the SDK's state; the widgets follow in the
// next frame, so a frame is run between each request and the check of what is drawn. Taps travel
// the other way: the presenter notes a tap on the close button and the SDK takes the ad down when
// it next presents. The last test swaps in the default presenter, which decides by itself whether
// to draw. Rectangles are compared to a hundredth of a unit because layout is done in floats.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

class AdsInAWindow : public FrozenGameWithAds {
 protected:
  // The base class freezes the game, so everything here moves in real time. The fixed screen size
  // is what the expected rectangles below are worked out from.
  void SetUp() override {
    FrozenGameWithAds::SetUp();
    ui().SetScreenSize({1280, 720});
  }
  UiSystem& ui() { return UiSystem::Of(world); }

  // The SDK owns the presenter, and overlay is just a plain pointer to it, usable as long as that
  // SDK lives.
  LocalAdSdk& InstallWithOverlay(std::vector<ads_test::AdPlacement> placements) {
    AdSettings settings;
    settings.placements = std::move(placements);
    auto presenter = std::make_unique<UiAdPresenter>(world);
    overlay = presenter.get();
    return engine::ads::AdsSystem::Of(world).InstallLocal(std::move(settings), std::move(presenter));
  }
  // A game canvas with a 200 x 200 button in the middle that counts its clicks.
  GameObject* GameButton() {
    GameObject* canvas = world.CreateObject("Menu");
    canvas->AddComponent<engine::Canvas>();
    GameObject* button = world.CreateObject("Play", canvas);
    button->AddComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {-100, -100}, {100, 100});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>()->AddListener([this] { ++gameClicks; });
    return button;
  }
  // The tap alone does not remove the ad; the frame after it lets the SDK hear of it. Returns
  // whether the tap landed, so a covered or hidden button shows up as a failure.
  bool Close() {
    bool tapped = ui().TapWidget(*overlay->CloseButton());
    Frames(0.25f);
    return tapped;
  }

  UiAdPresenter* overlay = nullptr;
  int gameClicks = 0;
};

TEST_F(AdsInAWindow, RewardedVideoCountsDownAndPaysOnlyWhenWatchedToTheEnd) {
  // A load delay of 0 makes the video available at once, and the watch time is 3 seconds.
  auto& sdk = InstallWithOverlay({{3, "Level reward", {AdKind::Rewarded}, 0, 3}});
  int completed = 0;
  sdk.SubscribeRewardedVideoCompleted([&] { ++completed; });

  sdk.LoadRewardedVideo(3);
  sdk.ShowRewardedVideo(3);
  Frames(0.25f);
  ASSERT_NE(overlay->FullScreenPanel(), nullptr);
  EXPECT_TRUE(overlay->FullScreenPanel()->ActiveInHierarchy());
  EXPECT_EQ(overlay->TitleText()->GetText(), "Rewarded video: Level reward");
  // Seconds are rounded up: after 0.25 s there are 2.75 left, shown as 3. After a full second
  // exactly 2 are left, shown as 2.
  EXPECT_EQ(overlay->CountdownText()->GetText(), "Reward in 3 s");
  EXPECT_EQ(overlay->CloseButton()->GetComponentInChildren<engine::Text>()->GetText(), "Skip (no reward)");
  Frames(0.75f);
  EXPECT_EQ(overlay->CountdownText()->GetText(), "Reward in 2 s");

  // Skipped after a second: the video goes and pays nothing.
  EXPECT_TRUE(Close());
  // The panel is hidden rather than destroyed, so it can still be asked for after the ad has gone.
  EXPECT_FALSE(overlay->FullScreenPanel()->ActiveInHierarchy());
  // Runs well past the 3-second watch time, to catch a reward that comes late for a skipped video.
  Frames(5);
  EXPECT_EQ(completed, 0);

  // Watched to the end: the reward comes while the video is still on screen, then it is closed.
  sdk.LoadRewardedVideo(3);
  sdk.ShowRewardedVideo(3);
  // Twelve frames of a quarter second add up to exactly the watch time, so the reward falls in the
  // last of them.
  Frames(3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(overlay->CountdownText()->GetText(), "Reward earned");
  EXPECT_EQ(overlay->CloseButton()->GetComponentInChildren<engine::Text>()->GetText(), "Close");
  EXPECT_TRUE(overlay->FullScreenPanel()->ActiveInHierarchy());
  EXPECT_TRUE(Close());
  EXPECT_FALSE(sdk.Screen().fullScreen);
  EXPECT_EQ(completed, 1);
}

TEST_F(AdsInAWindow, InterstitialCoversTheScreenAndTakesEveryTouchUntilClosed) {
  auto& sdk = InstallWithOverlay({{1, "Main menu", {AdKind::Interstitial}, 0, 0}});
  GameObject* play = GameButton();
  sdk.ShowInterstitial(1);
  Frames(0.25f);
  ExpectRect(ui().ScreenRect(*overlay->FullScreenPanel()), {0, 0, 1280, 720});
  EXPECT_EQ(overlay->TitleText()->GetText(), "Advertisement: Main menu");
  // The tap is aimed at the middle of the screen, where the panel now lies over the game's button.
  // The same tap counts once the ad is closed, which shows that the panel was what stopped it.
  ui().TapWidget(*play);
  EXPECT_EQ(gameClicks, 0);
  Frames(5);
  EXPECT_TRUE(sdk.Screen().fullScreen);  // in a window it stays until the player closes it

  EXPECT_TRUE(Close());
  EXPECT_FALSE(sdk.Screen().fullScreen);
  ui().TapWidget(*play);
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdsInAWindow, BannerIsAStripAtTheBottomOfTheScreen) {
  auto& sdk = InstallWithOverlay({Placement(1, {AdKind::Banner})});
  auto view = sdk.CreateBannerView();
  sdk.ShowBanner(1, *view);
  Frames(0.25f);
  ASSERT_EQ(overlay->BannerStrips().size(), 1u);
  // The 320 wide strip is centred, (1280 - 320) / 2 = 480, and y counts up from the bottom edge,
  // so 0 is the foot of the screen.
  ExpectRect(ui().ScreenRect(*overlay->BannerStrips()[0]), {480, 0, 320, 50});
  EXPECT_EQ(overlay->BannerStrips()[0]->GetComponentInChildren<engine::Text>()->GetText(), "Ad: Placement 1");

  sdk.HideBanner(*view);
  Frames(0.25f);
  EXPECT_THAT(overlay->BannerStrips(), IsEmpty());
  sdk.ShowBanner(1, *view);
  Frames(0.25f);
  EXPECT_EQ(overlay->BannerStrips().size(), 1u);
}

TEST_F(AdsInAWindow, IconAndNativeAdsAreDrawnOverTheirHostsWhileTheyAreOnScreen) {
  auto& sdk = InstallWithOverlay({Placement(7, {AdKind::Icon}), Placement(8, {AdKind::Native})});
  GameObject* icon = GameButton();
  GameObject* native = world.CreateObject("Native", icon->Parent());
  native->AddComponent<engine::RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {400, 300});
  sdk.ShowIconAd(*icon, 7, IconAnimation::None, false);
  sdk.ShowNativeAd(*native, 8);
  Frames(0.25f);
  // Marks come in the order the ads were shown, the icon first and the native ad second.
  auto marks = overlay->HostedMarks();
  ASSERT_EQ(marks.size(), 2u);
  ExpectRect(ui().ScreenRect(*marks[0]), ui().ScreenRect(*icon));
  ExpectRect(ui().ScreenRect(*marks[1]), ui().ScreenRect(*native));
  EXPECT_EQ(marks[1]->GetComponentInChildren<engine::Text>()->GetText(), "Sponsored: Placement 8");
  ui().TapWidget(*icon);
  EXPECT_EQ(gameClicks, 1);  // the marks leave the host's own touches alone

  // Switching the host off is enough to remove its mark, although the SDK was never told to hide
  // the native ad.
  native->SetActive(false);
  Frames(0.25f);
  EXPECT_EQ(overlay->HostedMarks().size(), 1u);
  sdk.DestroyIconAd(*icon, 7);
  Frames(0.25f);
  EXPECT_THAT(overlay->HostedMarks(), IsEmpty());
}

TEST_F(AdsInAWindow, PulsingIconMovesAndAStillOneDoesNot) {
  auto& sdk = InstallWithOverlay({Placement(7, {AdKind::Icon})});
  GameObject* icon = GameButton();
  GameObject* still = world.CreateObject("Still", icon->Parent());
  still->AddComponent<engine::RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {200, 200});
  sdk.ShowIconAd(*icon, 7, IconAnimation::Pulse, true);
  // The same placement on a second host is a separate icon with its own animation.
  sdk.ShowIconAd(*still, 7, IconAnimation::None, true);
  world.Step(0.25f);     // the icons appear
  // A full pulse thus takes two thirds of a second. Step is called directly because Frames moves
  // in quarter seconds, which would miss the peak.
  world.Step(1.0f / 6);  // a quarter of a pulse later: the pulsing icon at its largest
  auto marks = overlay->HostedMarks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_GT(ui().ScreenRect(*marks[0]).width, ui().ScreenRect(*icon).width * 1.05f);
  ExpectRect(ui().ScreenRect(*marks[1]), ui().ScreenRect(*still));
}

TEST_F(AdsInAWindow, OverlayStaysAcrossSceneLoads) {
  world.scenes().Register("First", 0, nullptr);
  world.scenes().Register("Second", 1, nullptr);
  world.scenes().LoadScene("First");
  Frames(0.25f);
  auto& sdk = InstallWithOverlay({Placement(1, {AdKind::Banner})});
  auto view = sdk.CreateBannerView();
  // The banner is drawn while the first scene is active, so an overlay belonging to that scene
  // would be lost in the load that follows.
  sdk.ShowBanner(1, *view);
  Frames(0.25f);
  world.scenes().LoadScene("Second");
  Frames(0.25f);
  ASSERT_NE(world.Find(UiAdPresenter::kOverlayName), nullptr);
  EXPECT_EQ(overlay->BannerStrips().size(), 1u);
}

TEST_F(AdsInAWindow, OverlayGoesWithItsPresenter) {
  // This presenter is not handed to an SDK, so the test can end its life on its own and give it a
  // screen made by hand.
  auto presenter = std::make_unique<UiAdPresenter>(world);
  engine::ads::AdScreen screen;
  screen.fullScreen = engine::ads::FullScreenAdView{};
  presenter->Present(screen);
  GameObject* close = presenter->CloseButton();
  ASSERT_NE(close, nullptr);
  presenter.reset();
  // No frame has run since the reset, so the button is still there to be tapped. A handler left on
  // it would call into a presenter that has been freed. The widgets themselves are gone after the
  // next frame.
  ui().TapWidget(*close);  // its handler was taken off with the presenter
  Frames(0.25f);
  EXPECT_EQ(world.Find(UiAdPresenter::kOverlayName), nullptr);
}

// The SDK set up for a run draws in a window only once a renderer is up; test programs and
// headless runs have none, so their ads pass through and no widgets are made.
TEST_F(AdsInAWindow, DefaultPresenterDrawsOnlyInAWindow) {
  AdSettings settings;
  settings.placements = {Placement(1, {AdKind::Interstitial})};
  // No presenter is passed, so the SDK uses its default one.
  auto& sdk = engine::ads::AdsSystem::Of(world).InstallLocal(settings);
  ASSERT_FALSE(engine::ads::DefaultAdPresenter::DrawnInAWindow());
  sdk.ShowInterstitial(1);
  Frames(0.25f);
  // With a watch time of 0 and no window, the ad is over within a single frame.
  EXPECT_FALSE(sdk.Screen().fullScreen);
  EXPECT_EQ(world.Find(UiAdPresenter::kOverlayName), nullptr);

  // The same SDK is kept while a renderer appears, so the choice is made as ads are presented and
  // not fixed at installation. Going headless again ends even an ad that is already open.
  engine::SystemInfo::SetGraphicsDevice("Test renderer", 0);
  engine::Application::SetHeadless(false);
  sdk.ShowInterstitial(1);
  Frames(0.25f);
  EXPECT_TRUE(sdk.Screen().fullScreen);
  EXPECT_NE(world.Find(UiAdPresenter::kOverlayName), nullptr);
  engine::Application::SetHeadless(true);
  Frames(0.25f);
  EXPECT_FALSE(sdk.Screen().fullScreen);
  // The device and the headless flag are set through static calls and outlive this world, so they
  // are put back for the tests that follow.
  engine::SystemInfo::SetGraphicsDevice("none", 0);
  engine::Application::SetHeadless(false);
}

}  // namespace

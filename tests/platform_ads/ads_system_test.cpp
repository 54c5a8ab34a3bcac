// The shared SDK instance of a world: set up from the settings file on first use (or absent
// when the file says so), the same across scene loads, and absent once destroyed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/packages/ads/ads_system.h"
#include "tests/platform_ads/ads_fixture.h"
#include "tests/support/temp_content.h"

namespace {

using ads_test::FrozenGameWithAds;
using ads_test::Placement;
using engine::LogCapture;
using engine::ads::AdKind;
using engine::ads::AdSdk;
using engine::ads::AdsSystem;
using engine::ads::LocalAdSdk;
using ::testing::IsEmpty;

TEST(AdsSystem, GameSettingsGiveALocalSdkOnFirstUse) {
  engine::World world;
  LogCapture log;
  AdSdk* sdk = AdSdk::Instance();
  auto* local = dynamic_cast<LocalAdSdk*>(sdk);
  ASSERT_NE(local, nullptr);
  EXPECT_NE(local->Settings().Find(3), nullptr);
  EXPECT_EQ(AdSdk::Instance(), sdk);
  EXPECT_THAT(log.Texts(), IsEmpty());
}

TEST(AdsSystem, SettingsWithoutAnSdkLeaveItAbsent) {
  testing_support::TempContent content;
  content.Write("ads.json", R"({"present": false})");
  engine::World world;
  EXPECT_EQ(AdSdk::Instance(), nullptr);
  EXPECT_EQ(AdsSystem::Of(world).Sdk(), nullptr);
}

TEST(AdsSystem, MissingSettingsFileIsReportedOnceAndTheSdkHasNoPlacements) {
  testing_support::TempContent content;
  engine::World world;
  LogCapture log;
  auto* local = dynamic_cast<LocalAdSdk*>(AdSdk::Instance());
  AdSdk::Instance();
  ASSERT_NE(local, nullptr);
  EXPECT_THAT(local->Settings().placements, IsEmpty());
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
}

TEST(AdsSystem, WithoutAWorldThereIsNoSdk) {
  ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
  EXPECT_EQ(AdSdk::Instance(), nullptr);
}

using AdsSystemInWorld = FrozenGameWithAds;

TEST_F(AdsSystemInWorld, SameInstanceAcrossSceneLoads) {
  world.scenes().Register("First", 0, nullptr);
  world.scenes().Register("Second", 1, nullptr);
  auto& sdk = Install({Placement(1, {AdKind::Banner})});
  world.scenes().LoadScene("First");
  Frames(0.25f);
  auto view = AdSdk::Instance()->CreateBannerView();
  AdSdk::Instance()->ShowBanner(1, *view);
  world.scenes().LoadScene("Second");
  Frames(0.25f);
  EXPECT_EQ(world.scenes().ActiveSceneName(), "Second");
  EXPECT_EQ(AdSdk::Instance(), &sdk);
  EXPECT_EQ(sdk.Screen().banners.size(), 1u);
}

TEST_F(AdsSystemInWorld, DestroyedInstanceReadsAsAbsentAndRaisesNothing) {
  auto& sdk = Install({Placement(3, {AdKind::Rewarded})});
  int completed = 0;
  sdk.SubscribeRewardedVideoCompleted([&] { ++completed; });
  sdk.LoadRewardedVideo(3);
  sdk.ShowRewardedVideo(3);
  AdsSystem::Of(world).DestroySdk();
  EXPECT_EQ(AdSdk::Instance(), nullptr);
  Frames(1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(AdSdk::Instance(), nullptr);  // not set up again from the settings file
}

// A handler may destroy the SDK that is raising its event (the sanitizer build checks that the
// instance lives on until the frame is done with it).
TEST_F(AdsSystemInWorld, InstanceDestroyedFromItsOwnEvent) {
  auto& sdk = Install({Placement(3, {AdKind::Rewarded})}, /*headless*/ true);
  int completed = 0;
  sdk.SubscribeRewardedVideoCompleted([&] { AdsSystem::Of(world).DestroySdk(); });
  sdk.SubscribeRewardedVideoCompleted([&] { ++completed; });
  sdk.LoadRewardedVideo(3);
  sdk.ShowRewardedVideo(3);
  Frames(0.5f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(AdSdk::Instance(), nullptr);
}

}  // namespace

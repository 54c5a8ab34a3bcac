// Rewarded videos of the local SDK while the game is frozen: loading in real time, the completed
// event once per video watched to the end, nothing for one closed early, and the handlers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform_ads/ads_fixture.h"

namespace {

using ads_test::FrozenGameWithAds;
using ads_test::Placement;
using engine::ads::AdCall;
using engine::ads::AdKind;
using ::testing::ElementsAre;

using RewardedVideo = FrozenGameWithAds;

TEST_F(RewardedVideo, IsAvailableOnceItsLoadDelayHasPassedInRealTime) {
  auto& sdk = Install({Placement(3, {AdKind::Rewarded}, /*loadDelay*/ 1, /*watchTime*/ 2)});
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable(3));
  sdk.LoadRewardedVideo(3);
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable(3));

  Frames(0.75f);
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable(3));
  sdk.ShowRewardedVideo(3);
  EXPECT_EQ(LastCall(sdk), (AdCall{"ShowRewardedVideo(3)", "not served: still loading"}));
  sdk.LoadRewardedVideo(3);
  EXPECT_EQ(LastCall(sdk), (AdCall{"LoadRewardedVideo(3)", "already loading"}));

  Frames(0.25f);
  EXPECT_TRUE(sdk.IsRewardedVideoAvailable(3));
  EXPECT_EQ(world.clock().Time(), 0.0);  // the game stayed frozen throughout

  // Showing uses the loaded video up.
  sdk.ShowRewardedVideo(3);
  EXPECT_EQ(LastCall(sdk), (AdCall{"ShowRewardedVideo(3)", "shown"}));
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable(3));
}

TEST_F(RewardedVideo, CompletedEventIsRaisedOncePerVideoWatchedToTheEnd) {
  auto& sdk = Install({Placement(3, {AdKind::Rewarded}, 0, /*watchTime*/ 2)});
  int completed = 0;
  sdk.SubscribeRewardedVideoCompleted([&] { ++completed; });

  sdk.LoadRewardedVideo(3);
  sdk.ShowRewardedVideo(3);
  Frames(1.75f);
  EXPECT_EQ(completed, 0);
  ASSERT_TRUE(player->last.fullScreen);
  EXPECT_FLOAT_EQ(player->last.fullScreen->remaining, 0.25f);

  Frames(0.25f);
  EXPECT_EQ(completed, 1);
  ASSERT_TRUE(player->last.fullScreen);
  EXPECT_TRUE(player->last.fullScreen->watchedToEnd);
  EXPECT_EQ(player->last.fullScreen->remaining, 0);

  // The player looks at the end card for a while, then closes it: still one payment.
  Frames(3);
  CloseAd();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(sdk.Screen().fullScreen);

  // The next video pays again.
  sdk.LoadRewardedVideo(3);
  sdk.ShowRewardedVideo(3);
  Frames(2);
  CloseAd();
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(sdk.CompletedEvents(), 2);
}

TEST_F(RewardedVideo, ClosedBeforeItsEndPaysNothing) {
  auto& sdk = Install({Placement(3, {AdKind::Rewarded}, 0, /*watchTime*/ 2)});
  int completed = 0;
  sdk.SubscribeRewardedVideoCompleted([&] { ++completed; });
  sdk.LoadRewardedVideo(3);
  sdk.ShowRewardedVideo(3);
  Frames(1);
  CloseAd();
  EXPECT_FALSE(sdk.Screen().fullScreen);
  Frames(5);
  EXPECT_EQ(completed, 0);
}

TEST_F(RewardedVideo, HeadlessRunPaysDuringTheNextFrameNotInsideTheRequest) {
  auto& sdk = Install({Placement(3, {AdKind::Rewarded})}, /*headless*/ true);
  int completed = 0;
  sdk.SubscribeRewardedVideoCompleted([&] { ++completed; });
  sdk.LoadRewardedVideo(3);
  sdk.ShowRewardedVideo(3);
  EXPECT_EQ(completed, 0);
  world.Step(0.25f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(sdk.Screen().fullScreen);
}

// Every subscribed handler hears each completion, whatever the placement; an unsubscribed one
// does not; one that unsubscribes itself hears it this once; one subscribed meanwhile waits.
TEST_F(RewardedVideo, HandlersSubscribeAndUnsubscribe) {
  auto& sdk = Install({Placement(3, {AdKind::Rewarded}), Placement(9, {AdKind::Rewarded})}, true);
  std::vector<std::string> heard;
  engine::ads::HandlerId once = 0;
  sdk.SubscribeRewardedVideoCompleted([&] { heard.push_back("a"); });
  auto removed = sdk.SubscribeRewardedVideoCompleted([&] { heard.push_back("removed"); });
  once = sdk.SubscribeRewardedVideoCompleted([&] {
    heard.push_back("once");
    sdk.UnsubscribeRewardedVideoCompleted(once);
    sdk.SubscribeRewardedVideoCompleted([&] { heard.push_back("late"); });
  });
  sdk.UnsubscribeRewardedVideoCompleted(removed);

  for (int sequence : {3, 9}) {
    sdk.LoadRewardedVideo(sequence);
    sdk.ShowRewardedVideo(sequence);
    world.Step(0.25f);
  }
  EXPECT_THAT(heard, ElementsAre("a", "once", "a", "late"));
}

}  // namespace

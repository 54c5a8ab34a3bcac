// Coins for rewarded videos and the ad-free offer: the watch button's states, a payment for
// every completed video to every enabled component, the once-only button, and the offer wall.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "services/coins_reward_offerwall.h"
#include "services/vesk_offer_wall.h"
#include "tests/services/progress_run.h"

namespace services_test {
namespace {

using game::CoinsRewardOfferwall;

// The tests follow one loop: a component polls the SDK until a rewarded video is ready and opens
// its button; when a video completes it shuts the button, pays or notifies, and a next video is
// asked for. Step drives the polls and delivers the completion, so coins and buttons are checked
// after a Step, not straight after the video is shown.
class CoinRewards : public ProgressRun {
 protected:
  // A reward component on its own object with a dialog and a watch button (with an animator).
  CoinsRewardOfferwall& Reward(const std::string& name, int sequence = 0, bool mainMenu = true) {
    engine::GameObject* o = world.CreateObject(name);
    auto* reward = o->AddComponent<CoinsRewardOfferwall>();
    reward->SequenceID = sequence;
    // With MainMenu on, a completed video pays and saves coins; with it off nothing is paid,
    // though a notification that has been set up is still sent.
    reward->MainMenu = mainMenu;
    reward->OfferWallDialog = world.CreateObject(name + " Dialog");
    engine::GameObject* button = world.CreateObject(name + " Button");
    button->AddComponent<engine::Animator>();
    reward->watchAdButton = button->AddComponent<engine::Button>();
    return *reward;
  }
  // Ready and Waiting are not opposites: each needs the dialog, the button and its animator to
  // agree, so a half-switched state, such as a usable button with a hidden dialog, fails both.
  static bool Ready(const CoinsRewardOfferwall& r) {
    const engine::Button& button = *r.watchAdButton.Get();
    return r.OfferWallDialog->ActiveSelf() && button.Interactable() &&
           button.gameObject().GetComponent<engine::Animator>()->Enabled();
  }
  static bool Waiting(const CoinsRewardOfferwall& r) {
    const engine::Button& button = *r.watchAdButton.Get();
    return !r.OfferWallDialog->ActiveSelf() && !button.Interactable() &&
           !button.gameObject().GetComponent<engine::Animator>()->Enabled();
  }
  long Count(const std::string& call) const {
    const auto calls = Calls();
    return std::count(calls.begin(), calls.end(), call);
  }
};

TEST_F(CoinRewards, TheButtonWaitsUntilAVideoIsReadyAndAfterEachCompletedVideo) {
  CoinsRewardOfferwall& reward = Reward("Coins");
  // Switched off beforehand to show that a ready video also activates the button's object, not
  // just its interaction.
  reward.watchAdButton->gameObject().SetActive(false);
  Step(2);
  EXPECT_GE(Count("LoadRewardedVideo(0)"), 1);
  EXPECT_TRUE(Ready(reward));
  EXPECT_TRUE(reward.watchAdButton->gameObject().ActiveSelf());

  reward.ShowRewardedVideo();
  EXPECT_TRUE(log->Contains("Show Ad Called ----------> Sequence ID : 0 | Scene : Rewarded Video"));
  Step();
  EXPECT_EQ(sdk->CompletedEvents(), 1);
  EXPECT_EQ(Coins(), 1000);
  // The comma closes the number, so a saved 10000 would not match.
  EXPECT_NE(SaveText().find(R"("Coins": 1000,)"), std::string::npos);
  // The next poll finds the next video loaded (at once here) and makes the button ready again.
  Step(3);
  EXPECT_TRUE(Ready(reward));
}

// The menu's interstitial covers the +1000 COINS button for its second: no press gets through.
TEST_F(CoinRewards, TheButtonWaitsWhileAnInterstitialCoversIt) {
  engine::ads::AdSettings settings = sdk->Settings();
  settings.placements = {AdPlacement{0, "Reward", {AdKind::Rewarded}, 0, 0},
                         AdPlacement{1, "Main menu", {AdKind::Interstitial}, 0, 1}};
  // The replacement goes in before the component is created, and sdk is pointed at it so that the
  // later calls reach the SDK now installed.
  sdk = &engine::ads::AdsSystem::Of(world).InstallLocal(settings);
  CoinsRewardOfferwall& reward = Reward("Coins");
  Step(2);
  ASSERT_TRUE(Ready(reward));
  sdk->ShowInterstitial(1);
  Step();
  EXPECT_TRUE(sdk->CoversScreen());
  EXPECT_FALSE(reward.watchAdButton->Interactable());
  // A direct call skips the button's own refusal, so this exercises the guard inside
  // ShowRewardedVideo; the missing log line shows that it held.
  reward.ShowRewardedVideo();  // a press that would reach it anyway
  EXPECT_FALSE(log->Contains("Show Ad Called ----------> Sequence ID : 0 | Scene : Rewarded Video"));
  Step(20);  // the interstitial's second is over
  EXPECT_FALSE(sdk->CoversScreen());
  EXPECT_TRUE(Ready(reward));
}

// Of the four components only First and Second pay, 2 x 1000: Disabled is inactive by then and
// Notify only has MainMenu off.
TEST_F(CoinRewards, EveryEnabledComponentPaysForEveryCompletedVideoWhateverItsPlacement) {
  Reward("First");
  Reward("Second");
  CoinsRewardOfferwall& disabled = Reward("Disabled");
  CoinsRewardOfferwall& notify = Reward("Notify only", 0, false);
  // The notification reaches the ad-free offer, which switches the run's ads off.
  engine::GameObject* offer = world.CreateObject("Offer");
  offer->AddComponent<game::Vesk_OfferWall>()->SequenceID = 9;
  notify.objectToSendMessage = offer;
  notify.messageMethodName = "RewardedVideoCompleted";
  Step(3);
  // Deactivated after three steps of normal running, so it has to stop answering completions, not
  // merely never have begun.
  disabled.gameObject().SetActive(false);

  // Shown through the SDK rather than a component's button, so payment hangs on the completion
  // alone and not on who was pressed.
  sdk->ShowRewardedVideo(0);
  Step();
  EXPECT_EQ(Coins(), 2000);
  EXPECT_NE(SaveText().find(R"("Coins": 2000,)"), std::string::npos);
  EXPECT_TRUE(game::GameManager::Instance().SessionAd);
  EXPECT_TRUE(log->Contains("Hide Banner Called ---------->"));
  // Read right after the completion, before a later poll can find the next video and open the
  // button again.
  EXPECT_TRUE(Waiting(notify));
}

TEST_F(CoinRewards, WithoutMainMenuNothingIsPaidOrSavedButTheNextVideoIsAskedFor) {
  CoinsRewardOfferwall& reward = Reward("Elsewhere", 0, false);
  reward.objectToSendMessage = world.CreateObject("Nobody answers");
  reward.messageMethodName = "NoSuchOperation";
  Step(3);
  // The first steps may already have asked for a video; clearing the record makes the count below
  // cover only requests made from here on.
  sdk->ClearRecord();
  sdk->ShowRewardedVideo(0);
  Step();
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(Saved());
  EXPECT_GE(Count("LoadRewardedVideo(0)"), 1);
  // A notification naming an operation the receiver lacks is dropped without an error.
  EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

TEST_F(CoinRewards, AOnceOnlyButtonStopsPollingWhenPressedAndStaysOffAfterTheVideo) {
  CoinsRewardOfferwall& reward = Reward("Once");
  reward.showOneTime = true;
  Step(3);
  ASSERT_TRUE(Ready(reward));
  reward.ShowRewardedVideo();
  // The press itself cancels the repeating poll, before the video has completed.
  EXPECT_FALSE(reward.IsInvoking("CheckRewardedVideo"));
  Step(10);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_TRUE(Waiting(reward));
  // The next video is available, so the button stays off by the once-only rule and not for want of
  // a video.
  EXPECT_TRUE(sdk->IsRewardedVideoAvailable(0));
}

TEST_F(CoinRewards, APollWithNoVideoLogsAndAsksAgainTenTimesASecond) {
  Reward("Nothing served", 4);  // placement 4 serves no rewarded videos
  // A zero-length step lets the component start without using up time, and the cleared log leaves
  // only the second that follows.
  world.Step(0);
  log->Clear();
  // 20 steps of 0.05 s make one second; a poll each 0.1 s falls on every other step, giving the 10
  // messages.
  for (int i = 0; i < 20; ++i) world.Step(0.05f);
  const auto info = log->Texts(engine::LogLevel::Info);
  EXPECT_EQ(std::count(info.begin(), info.end(), "Rewarded Video Not Available !"), 10);
}

TEST_F(CoinRewards, WithoutAnSdkTheButtonJustWaits) {
  RemoveSdk();
  CoinsRewardOfferwall& reward = Reward("No SDK");
  Step(5);
  EXPECT_TRUE(Waiting(reward));
  // No poll is left scheduled, so nothing keeps asking for a video that cannot come.
  EXPECT_FALSE(reward.IsInvoking("CheckRewardedVideo"));
}

TEST_F(CoinRewards, TheOfferWallHidesItsPanelAndAskedForItsVideo) {
  engine::GameObject* panel = world.CreateObject("Panel");
  engine::GameObject* holder = world.CreateObject("Offer");
  auto* offer = holder->AddComponent<game::Vesk_OfferWall>();
  offer->OfferWall = panel;
  offer->SequenceID = 9;
  Step();
  EXPECT_FALSE(panel->ActiveSelf());
  offer->ShowRewardedVideo();
  // The logged number is the component's own SequenceID, 9.
  EXPECT_TRUE(log->Contains("Show Ad Called ----------> Sequence ID : 9 | Scene : Rewarded Video"));
}

}  // namespace
}  // namespace services_test

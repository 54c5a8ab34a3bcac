#pragma once
// Names the reward, ad and outreach components are reached by: the operations they invoke on
// themselves on a timer, and those several of them answer to from buttons and ad callbacks.
namespace game {

// Polled while a watch button waits for a loaded video.
inline constexpr const char* kCheckRewardedVideo = "CheckRewardedVideo";
// The promotion panel's rotation timer.
inline constexpr const char* kRepeatPromo = "RepeatPromo";

// Answered by every coin-for-video component (buttons and the ad's completion).
inline constexpr const char* kShowRewardedVideo = "ShowRewardedVideo";
inline constexpr const char* kRewardedVideoCompleted = "RewardedVideoCompleted";
// Answered by the icon and native ad slots when their close button hides them.
inline constexpr const char* kOnDisableThat = "OnDisableThat";
// Answered by the rate-us dialog and by the main menu's button that opens it.
inline constexpr const char* kShowRateUs = "ShowRateUs";

}  // namespace game

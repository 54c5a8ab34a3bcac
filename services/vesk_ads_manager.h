#pragma once
// Ad requests of the game's screens, by placement sequence number. `SceneName` only labels the
// log line. Once the run is ad-free (GameManager::SessionAd), interstitials and banners are not
// requested any more; rewarded videos and hiding the banner still are.
#include <memory>
#include <string_view>

#include "platform/packages/ads/ad_types.h"

namespace game {

class Vesk_AdsManager {
 public:
  Vesk_AdsManager() = delete;

  static constexpr std::string_view kInstanceNotFound = "Pravix Ads Instance Not Found !";

  // The one banner view of the run: made by the first banner request that gets through, then
  // kept (across scene loads) until the process ends.
  static std::shared_ptr<engine::ads::BannerView> BannerView;

  static void ShowInterstitial(int sequenceID, std::string_view SceneName);
  static void ShowRewardedVideo(int sequenceID, std::string_view SceneName);
  static void ShowBanner(int sequenceID, std::string_view SceneName);
  static void HideBanner();
  // Tells the SDK a level has been played to its end (it paces interstitials from then on).
  static void LevelPlayed();

  // Tests only: forgets the banner view, as at the start of a run.
  static void ResetForTesting();
};

}  // namespace game

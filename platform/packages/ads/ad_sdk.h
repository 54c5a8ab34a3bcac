#pragma once
// The advertising mediation SDK as the game sees it: one shared instance, which may be absent
// (no SDK in this build or settings) or destroyed, reached through AdSdk::Instance(). This is
// the seam where a real SDK plugs in (AdsSystem::Install); LocalAdSdk is the stand-in.
//
// Every call is made and every event raised on the main thread. The game talks to the SDK only
// about placements, named by their sequence numbers; a request for a placement that has nothing
// to show is the SDK's own business and tells the game nothing. Apart from the availability
// answer, the banner view and the two addresses, no call returns anything.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/packages/ads/ad_types.h"

namespace engine {
class GameObject;
}

namespace engine::ads {

using HandlerId = std::uint64_t;

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // The shared instance of the running world: set up from the settings file "ads.json" the
  // first time it is asked for; null when the settings say there is no SDK, or it was destroyed.
  static AdSdk* Instance();

  // Start-up with the player's consent to personalised ads, once per run of the application.
  virtual void StartUp(bool userConsent) = 0;

  // A full-screen interstitial of the placement. The SDK paces them: it may hold one back.
  virtual void ShowInterstitial(int sequence) = 0;
  // The player has played a level to its end (won or lost); interstitials are paced from the
  // first one on.
  virtual void LevelPlayed() {}

  // Rewarded videos: loaded ahead, available once loaded, shown (which uses up the loaded one).
  virtual void LoadRewardedVideo(int sequence) = 0;
  virtual bool IsRewardedVideoAvailable(int sequence) = 0;
  virtual void ShowRewardedVideo(int sequence) = 0;
  // Raised once each time a rewarded video was watched to the end, whatever its placement.
  virtual HandlerId SubscribeRewardedVideoCompleted(std::function<void()> handler) = 0;
  virtual void UnsubscribeRewardedVideoCompleted(HandlerId id) = 0;

  // True while an interstitial or a rewarded video covers the screen; what lies under it cannot
  // be used meanwhile. An SDK that cannot tell says false.
  virtual bool CoversScreen() const { return false; }

  // Banners: a view made with the default banner settings, and the banner of a placement in it.
  virtual std::shared_ptr<BannerView> CreateBannerView() = 0;
  virtual void ShowBanner(int sequence, const BannerView& view) = 0;
  virtual void HideBanner(const BannerView& view) = 0;

  // Icon and native ads, drawn over the user-interface element `host`.
  virtual void ShowIconAd(GameObject& host, int sequence, IconAnimation animation, bool repeats) = 0;
  virtual void DestroyIconAd(GameObject& host, int sequence) = 0;
  virtual void ShowNativeAd(GameObject& host, int sequence) = 0;
  virtual void HideNativeAd(int sequence) = 0;

  // The web addresses of the SDK's settings that the main menu opens ("" when there is none).
  virtual std::string RateUsUrl() = 0;
  virtual std::string MoreGamesUrl() = 0;

  // Once per frame, after the frame's updates: plays what is on screen and raises the events.
  virtual void Step() = 0;
};

}  // namespace engine::ads

#pragma once
// The local stand-in for the advertising mediation SDK. It serves the placements of its
// settings (content/ads.json, see ad_settings.h), plays full-screen ads in real time through a
// presenter, and records every call the game makes in a list tests can read.
//
//   Interstitial    shown when its placement serves interstitials, no other full-screen ad is
//                   on screen and the pacing of the settings allows one (spacing since the
//                   last one shown, a level played first, none on going back); it stays until
//                   the presenter reports it closed. With pacing set, logs "Ad shown: interstitial (<placement>)"
//                   or "Ad held back: interstitial (<placement>), <N> s after the last".
//   Rewarded video  LoadRewardedVideo starts a load that takes the placement's loadDelay; from
//                   then on it is available until shown. Shown, it plays for watchTime; when it
//                   has played to the end the completed event is raised, once. Closed earlier,
//                   it pays nothing. Showing one that is not available shows nothing.
//   Banner          one banner per view; hidden by HideBanner, shown again by ShowBanner.
//   Icon, native    drawn over their host while it exists; an icon by (host, sequence), native
//                   ads hidden by sequence.
// Times are unscaled: a frozen game (time scale 0) still loads and plays ads. Events are raised
// in Step, never inside the call that started the ad.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/packages/ads/ad_call_record.h"
#include "platform/packages/ads/ad_event.h"
#include "platform/packages/ads/ad_presenter.h"
#include "platform/packages/ads/ad_screen.h"
#include "platform/packages/ads/ad_sdk.h"
#include "platform/packages/ads/ad_settings.h"
#include "platform/time/clock.h"

namespace engine::ads {

class LocalAdSdk final : public AdSdk {
 public:
  // `clock` must outlive the SDK; its unscaled time is the time ads load and play in. Without a
  // presenter, the headless one.
  LocalAdSdk(AdSettings settings, std::unique_ptr<AdPresenter> presenter, const Clock& clock);

  void StartUp(bool userConsent) override;
  void ShowInterstitial(int sequence) override;
  void LevelPlayed() override;
  void LoadRewardedVideo(int sequence) override;
  bool IsRewardedVideoAvailable(int sequence) override;
  bool CoversScreen() const override { return playing_.has_value(); }
  void ShowRewardedVideo(int sequence) override;
  HandlerId SubscribeRewardedVideoCompleted(std::function<void()> handler) override;
  void UnsubscribeRewardedVideoCompleted(HandlerId id) override;
  std::shared_ptr<BannerView> CreateBannerView() override;
  void ShowBanner(int sequence, const BannerView& view) override;
  void HideBanner(const BannerView& view) override;
  void ShowIconAd(GameObject& host, int sequence, IconAnimation animation, bool repeats) override;
  void DestroyIconAd(GameObject& host, int sequence) override;
  void ShowNativeAd(GameObject& host, int sequence) override;
  void HideNativeAd(int sequence) override;
  std::string RateUsUrl() override;
  std::string MoreGamesUrl() override;
  void Step() override;

  // Tells whether the player has just gone back a screen (none: never).
  void SetWentBack(std::function<bool()> wentBack) { wentBack_ = std::move(wentBack); }

  // Looking in, for tests and tools.
  const AdSettings& Settings() const { return settings_; }
  const AdCallRecord& Record() const { return record_; }
  void ClearRecord() { record_.Clear(); }
  AdScreen Screen() const;
  AdPresenter& Presenter() const { return *presenter_; }
  bool StartedUp() const { return startedUp_; }
  bool UserConsent() const { return userConsent_; }
  // How many times the rewarded-video-completed event was raised.
  int CompletedEvents() const { return completedEvents_; }

 private:
  struct Playing {
    AdKind kind;
    const AdPlacement* placement;
    double shownAt;
    bool watchedToEnd = false;
  };
  struct Load {
    int sequence;
    double readyAt;
  };
  struct Banner {
    int viewId;
    BannerSettings settings;
    const AdPlacement* placement;
  };
  struct Hosted {
    AdKind kind;
    Ref<GameObject> host;
    const AdPlacement* placement;
    IconAnimation animation;
    bool repeats;
  };

  double Now() const { return clock_.UnscaledTime(); }
  float Remaining(const Playing& playing) const;
  // The placement when it serves `kind`; else null, with the reason in `why`.
  const AdPlacement* Serving(int sequence, AdKind kind, std::string& why) const;
  void ShowFullScreen(AdKind kind, const AdPlacement& placement);
  Load* FindLoad(int sequence);
  void ShowHosted(Hosted ad);
  void DropGoneHosts();
  void FinishWatching();

  AdSettings settings_;
  std::unique_ptr<AdPresenter> presenter_;
  const Clock& clock_;
  AdCallRecord record_;
  AdEvent completed_;
  std::optional<Playing> playing_;
  std::vector<Load> loads_;
  std::vector<Banner> banners_;
  std::vector<Hosted> hosted_;
  std::function<bool()> wentBack_;
  std::optional<double> lastInterstitial_;
  bool levelPlayed_ = false;
  int nextViewId_ = 1;
  int completedEvents_ = 0;
  bool startedUp_ = false;
  bool userConsent_ = false;
};

}  // namespace engine::ads

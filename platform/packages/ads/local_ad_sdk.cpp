/*
 * Turns the game's ad calls into state kept here and moves that state on once per Step. A show
 * call looks its placement up with Serving, changes the full-screen slot playing_, banners_ or
 * hosted_, and writes its outcome to record_; drawing and the reward wait for Step. Screen copies
 * the state for the presenter, whose answer can only end the full-screen ad. Playing, Banner and
 * Hosted keep pointers to placements found in settings_, so settings_ must stay unchanged while
 * they exist. Loads and ads store clock times, not counters, so nothing has to be ticked down.
 */
#include "platform/packages/ads/local_ad_sdk.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

#include "platform/packages/ads/headless_ad_presenter.h"
#include "platform/scene/game_object.h"

namespace engine::ads {
namespace {

// Call and the helpers after it build the text of a record entry: the name "ShowBanner" with the
// arguments "3, view 1" gives "ShowBanner(3, view 1)".
std::string Call(const char* name, const std::string& args = "") { return std::string(name) + "(" + args + ")"; }
std::string Num(int value) { return std::to_string(value); }
std::string View(int id) { return "view " + std::to_string(id); }
const char* Bool(bool value) { return value ? "true" : "false"; }
constexpr const char* kShown = "shown";

}  // namespace

LocalAdSdk::LocalAdSdk(AdSettings settings, std::unique_ptr<AdPresenter> presenter, const Clock& clock)
    : settings_(std::move(settings)), presenter_(std::move(presenter)), clock_(clock) {
  // presenter_ is never null from here on, which Step and Presenter() count on when they
  // dereference it.
  if (!presenter_) presenter_ = std::make_unique<HeadlessAdPresenter>();
}

// Sets `why` only on failure, and callers pass it straight to the record. Sequence 7 without an
// entry gives "not served: no placement 7"; an entry that lacks the kind names that kind instead.
const AdPlacement* LocalAdSdk::Serving(int sequence, AdKind kind, std::string& why) const {
  const AdPlacement* placement = settings_.Find(sequence);
  if (placement && placement->Serves(kind)) return placement;
  why = std::string("not served: ") +
        (placement ? "placement " + Num(sequence) + " has no " + ToString(kind) : "no placement " + Num(sequence));
  return nullptr;
}

// A repeated call still overwrites the consent, so the last answer counts. The entry is written
// first because its outcome depends on the old startedUp_.
void LocalAdSdk::StartUp(bool userConsent) {
  record_.Add(Call("StartUp", std::string("consent ") + Bool(userConsent)), startedUp_ ? "already started" : "started");
  startedUp_ = true;
  userConsent_ = userConsent;
}

// ---- full-screen ads ----

void LocalAdSdk::ShowFullScreen(AdKind kind, const AdPlacement& placement) {
  // Overwrites whatever is playing, so callers must check playing_ first. watchedToEnd starts out
  // false, which lets FinishWatching pay for the new ad.
  playing_ = Playing{kind, &placement, Now()};
}

// Clamped at zero: with a watchTime of 5 and a start at 10, the result is 2.5 at time 12.5 and 0
// from 15 on.
float LocalAdSdk::Remaining(const Playing& playing) const {
  return std::max(0.0f, playing.placement->watchTime - static_cast<float>(Now() - playing.shownAt));
}

void LocalAdSdk::ShowInterstitial(int sequence) {
  const std::string call = Call("ShowInterstitial", Num(sequence));
  std::string why;
  const AdPlacement* placement = Serving(sequence, AdKind::Interstitial, why);
  if (!placement) return record_.Add(call, why);
  // The pacing: none over another ad, none before a level was played, none on the way back, one
  // per spacing.
  const double since = Now() - lastInterstitial_.value_or(0);
  // The first reason that applies wins, and wentBack_ is asked only if the checks before it let
  // the ad through. Spacing needs an earlier interstitial: with a spacing of 30 and one shown at
  // 100, a request at 120 is too soon and one at 130 passes. Before the first one, `since` counts
  // from clock time 0 and serves only the messages.
  std::string held;
  if (playing_)
    held = "another ad is on screen";
  else if (!settings_.interstitialsBeforeFirstLevel && !levelPlayed_)
    held = "no level played yet";
  else if (!settings_.interstitialsOnBack && wentBack_ && wentBack_())
    held = "going back";
  else if (settings_.interstitialSpacing > 0 && lastInterstitial_ && since < settings_.interstitialSpacing)
    held = "too soon";
  // With no pacing rule set nothing is logged, and the record alone tells what happened.
  const bool paced = settings_.interstitialSpacing > 0 || !settings_.interstitialsBeforeFirstLevel ||
                     !settings_.interstitialsOnBack;
  if (!held.empty()) {
    const std::string seconds = std::to_string(static_cast<long long>(std::floor(since)));
    if (paced) Log::Info("Ad held back: interstitial (" + placement->name + "), " + seconds + " s after the last");
    // An occupied screen has nothing to do with pacing, so this entry leaves out the seconds.
    if (playing_) return record_.Add(call, "not served: " + held);
    return record_.Add(call, "held back: " + held + ", " + seconds + " s after the last");
  }
  // Set only when an ad is really shown, so refused requests do not push the next one further
  // away.
  lastInterstitial_ = Now();
  ShowFullScreen(AdKind::Interstitial, *placement);
  if (paced) Log::Info("Ad shown: interstitial (" + placement->name + ")");
  record_.Add(call, kShown);
}

void LocalAdSdk::LevelPlayed() {
  // Later calls change nothing but still leave an entry, with an empty outcome.
  record_.Add(Call("LevelPlayed"), levelPlayed_ ? "" : "interstitials paced from now");
  levelPlayed_ = true;
}

// There is at most one load per sequence, since LoadRewardedVideo does not add a second. The
// pointer must not be used after loads_ has changed.
LocalAdSdk::Load* LocalAdSdk::FindLoad(int sequence) {
  auto it = std::find_if(loads_.begin(), loads_.end(), [sequence](const Load& l) { return l.sequence == sequence; });
  return it == loads_.end() ? nullptr : &*it;
}

// 1. The placement must serve rewarded videos. 2. A load already under way or done is kept.
// 3. Otherwise the video is ready loadDelay real seconds from now.
void LocalAdSdk::LoadRewardedVideo(int sequence) {
  const std::string call = Call("LoadRewardedVideo", Num(sequence));
  std::string why;
  const AdPlacement* placement = Serving(sequence, AdKind::Rewarded, why);
  if (!placement) return record_.Add(call, why);
  if (const Load* load = FindLoad(sequence))
    return record_.Add(call, load->readyAt <= Now() ? "already loaded" : "already loading");
  // No timer runs: a load asked for at time 10 with a delay of 2 counts as ready once the clock
  // reads 12.
  loads_.push_back({sequence, Now() + placement->loadDelay});
  record_.Add(call, "loading");
}

// Asking leaves the load in place; only ShowRewardedVideo uses it up. A game that polls adds an
// entry per poll.
bool LocalAdSdk::IsRewardedVideoAvailable(int sequence) {
  const Load* load = FindLoad(sequence);
  const bool available = load && load->readyAt <= Now();
  record_.Add(Call("IsRewardedVideoAvailable", Num(sequence)), Bool(available));
  return available;
}

// 1. The placement must serve rewarded videos and the screen be free. 2. A loaded video is
// used up and starts playing; without one nothing is shown.
void LocalAdSdk::ShowRewardedVideo(int sequence) {
  const std::string call = Call("ShowRewardedVideo", Num(sequence));
  std::string why;
  const AdPlacement* placement = Serving(sequence, AdKind::Rewarded, why);
  if (!placement) return record_.Add(call, why);
  if (playing_) return record_.Add(call, "not served: another ad is on screen");
  const Load* load = FindLoad(sequence);
  if (!load) return record_.Add(call, "not served: no video loaded");
  if (load->readyAt > Now()) return record_.Add(call, "not served: still loading");
  // Erasing invalidates `load`, so it must not be read past here. With the entry gone, the same
  // sequence can be loaded again while this video plays.
  std::erase_if(loads_, [sequence](const Load& l) { return l.sequence == sequence; });
  ShowFullScreen(AdKind::Rewarded, *placement);
  record_.Add(call, kShown);
}

HandlerId LocalAdSdk::SubscribeRewardedVideoCompleted(std::function<void()> handler) {
  HandlerId id = completed_.Subscribe(std::move(handler));
  record_.Add(Call("SubscribeRewardedVideoCompleted"), "handler " + std::to_string(id));
  return id;
}

void LocalAdSdk::UnsubscribeRewardedVideoCompleted(HandlerId id) {
  completed_.Unsubscribe(id);
  record_.Add(Call("UnsubscribeRewardedVideoCompleted", "handler " + std::to_string(id)), "");
}

// ---- banners ----

std::shared_ptr<BannerView> LocalAdSdk::CreateBannerView() {
  // Ids count up from 1 and are not reused. The SDK keeps no pointer to the view and matches its
  // banner by id.
  auto view = std::make_shared<BannerView>(nextViewId_++, BannerSettings{});
  record_.Add(Call("CreateBannerView"), View(view->Id()));
  return view;
}

void LocalAdSdk::ShowBanner(int sequence, const BannerView& view) {
  const std::string call = Call("ShowBanner", Num(sequence) + ", " + View(view.Id()));
  std::string why;
  const AdPlacement* placement = Serving(sequence, AdKind::Banner, why);
  if (!placement) return record_.Add(call, why);
  // Dropping the view's old entry keeps one banner per view and moves it to the end of the list.
  // The settings are copied now, so later changes to the view need another ShowBanner. A refused
  // call has returned by this point and leaves the old banner up.
  std::erase_if(banners_, [&view](const Banner& b) { return b.viewId == view.Id(); });
  banners_.push_back({view.Id(), view.Settings(), placement});
  record_.Add(call, kShown);
}

void LocalAdSdk::HideBanner(const BannerView& view) {
  const size_t hidden = std::erase_if(banners_, [&view](const Banner& b) { return b.viewId == view.Id(); });
  record_.Add(Call("HideBanner", View(view.Id())), hidden ? "hidden" : "nothing shown");
}

// ---- icon and native ads ----

void LocalAdSdk::ShowHosted(Hosted ad) {
  // Asking again for the same kind, host and placement replaces the entry, so a new animation
  // takes over without a second mark. Another placement on the same host stays beside it.
  std::erase_if(hosted_, [&ad](const Hosted& h) {
    return h.kind == ad.kind && h.host == ad.host && h.placement == ad.placement;
  });
  hosted_.push_back(std::move(ad));
}

void LocalAdSdk::ShowIconAd(GameObject& host, int sequence, IconAnimation animation, bool repeats) {
  const std::string call = Call("ShowIconAd", host.Path() + ", " + Num(sequence) + ", " + EnumName(animation) +
                                                  (repeats ? ", repeats" : ", once"));
  std::string why;
  const AdPlacement* placement = Serving(sequence, AdKind::Icon, why);
  if (!placement) return record_.Add(call, why);
  ShowHosted({AdKind::Icon, &host, placement, animation, repeats});
  record_.Add(call, kShown);
}

void LocalAdSdk::DestroyIconAd(GameObject& host, int sequence) {
  Ref<GameObject> ref(&host);
  const size_t gone = std::erase_if(hosted_, [&](const Hosted& h) {
    return h.kind == AdKind::Icon && h.host == ref && h.placement->sequence == sequence;
  });
  record_.Add(Call("DestroyIconAd", host.Path() + ", " + Num(sequence)), gone ? "destroyed" : "nothing shown");
}

void LocalAdSdk::ShowNativeAd(GameObject& host, int sequence) {
  const std::string call = Call("ShowNativeAd", host.Path() + ", " + Num(sequence));
  std::string why;
  const AdPlacement* placement = Serving(sequence, AdKind::Native, why);
  if (!placement) return record_.Add(call, why);
  ShowHosted({AdKind::Native, &host, placement, IconAnimation::None, false});
  record_.Add(call, kShown);
}

void LocalAdSdk::HideNativeAd(int sequence) {
  // No host is given, so native ads of this sequence go from all their hosts at once.
  const size_t hidden = std::erase_if(
      hosted_, [sequence](const Hosted& h) { return h.kind == AdKind::Native && h.placement->sequence == sequence; });
  record_.Add(Call("HideNativeAd", Num(sequence)), hidden ? "hidden" : "nothing shown");
}

// ---- addresses ----

std::string LocalAdSdk::RateUsUrl() {
  record_.Add(Call("RateUsUrl"), settings_.rateUsUrl);
  return settings_.rateUsUrl;
}

std::string LocalAdSdk::MoreGamesUrl() {
  record_.Add(Call("MoreGamesUrl"), settings_.moreGamesUrl);
  return settings_.moreGamesUrl;
}

// ---- the frame ----

AdScreen LocalAdSdk::Screen() const {
  AdScreen screen;
  if (playing_) {
    const AdPlacement& p = *playing_->placement;
    screen.fullScreen =
        FullScreenAdView{playing_->kind, p.sequence, p.name, p.watchTime, Remaining(*playing_), playing_->watchedToEnd};
  }
  // Entries keep the order of the lists. A host may have gone since the last Step, so the loop
  // over hosted_ skips such ads itself.
  for (const Banner& b : banners_)
    screen.banners.push_back({b.viewId, b.settings, b.placement->sequence, b.placement->name});
  for (const Hosted& h : hosted_)
    if (h.host)
      screen.hosted.push_back({h.kind, h.host, h.placement->sequence, h.placement->name, h.animation, h.repeats});
  return screen;
}

void LocalAdSdk::DropGoneHosts() {
  std::erase_if(hosted_, [](const Hosted& h) { return !h.host; });
}

// A rewarded video that has played to the end pays, once, even if the player closes it later.
void LocalAdSdk::FinishWatching() {
  if (!playing_ || playing_->kind != AdKind::Rewarded || playing_->watchedToEnd) return;
  if (Remaining(*playing_) > 0) return;
  // Marked before the event is raised, so a nested call could not pay twice. The ad still holds
  // playing_ meanwhile, so a handler that asks for another full-screen ad is refused.
  playing_->watchedToEnd = true;
  ++completedEvents_;
  completed_.Raise();
}

// 1. Icon and native ads whose host is gone go with it. 2. A rewarded video that has played to
// the end raises the completed event. 3. The presenter draws the screen; a close it reports
// ends the full-screen ad.
void LocalAdSdk::Step() {
  DropGoneHosts();
  // Paying comes before presenting: a video whose end and close fall in the same step still earns
  // its reward, and the presenter already sees watchedToEnd set.
  FinishWatching();
  // Nothing else clears playing_, so a full-screen ad blocks others until the presenter reports
  // the close.
  if (presenter_->Present(Screen())) playing_.reset();
}

}  // namespace engine::ads

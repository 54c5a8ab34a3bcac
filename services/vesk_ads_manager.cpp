#include "services/vesk_ads_manager.h"
#include "platform/core/run_state.h"

#include <string>

#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/packages/ads/ad_sdk.h"

namespace game {
namespace {

using engine::ads::AdSdk;

// The shared SDK instance, or null after the warning every request gives without one.
AdSdk* SdkOrWarn() {
  AdSdk* sdk = AdSdk::Instance();
  if (!sdk) engine::Log::Warning(Vesk_AdsManager::kInstanceNotFound);
  return sdk;
}

std::string RequestLine(std::string_view prefix, int sequenceID, std::string_view SceneName) {
  return std::string(prefix) + std::to_string(sequenceID) + " | Scene : " + std::string(SceneName);
}

constexpr std::string_view kShowAdCalled = "Show Ad Called ----------> Sequence ID : ";
constexpr std::string_view kShowBannerCalled = "Show Banner Called ----------> Sequence ID : ";
constexpr std::string_view kHideBannerCalled = "Hide Banner Called ---------->";

}  // namespace

std::shared_ptr<engine::ads::BannerView> Vesk_AdsManager::BannerView;

void Vesk_AdsManager::ResetForTesting() { BannerView.reset(); }

// 1. No SDK: warn and stop. 2. Ad-free run: stop. 3. Log the request. 4. Ask the SDK.
void Vesk_AdsManager::ShowInterstitial(int sequenceID, std::string_view SceneName) {
  AdSdk* sdk = SdkOrWarn();
  if (!sdk) return;
  if (GameManager::Instance().SessionAd) return;
  engine::Log::Info(RequestLine(kShowAdCalled, sequenceID, SceneName));
  sdk->ShowInterstitial(sequenceID);
}

// As ShowInterstitial, but asked for in an ad-free run too.
void Vesk_AdsManager::ShowRewardedVideo(int sequenceID, std::string_view SceneName) {
  AdSdk* sdk = SdkOrWarn();
  if (!sdk) return;
  engine::Log::Info(RequestLine(kShowAdCalled, sequenceID, SceneName));
  sdk->ShowRewardedVideo(sequenceID);
}

// 1. No SDK: warn and stop. 2. Ad-free run: stop. 3. Log the request. 4. The first banner
// makes the run's banner view. 5. Show the placement's banner in it.
void Vesk_AdsManager::ShowBanner(int sequenceID, std::string_view SceneName) {
  AdSdk* sdk = SdkOrWarn();
  if (!sdk) return;
  if (GameManager::Instance().SessionAd) return;
  engine::Log::Info(RequestLine(kShowBannerCalled, sequenceID, SceneName));
  if (!BannerView) BannerView = sdk->CreateBannerView();
  if (BannerView) sdk->ShowBanner(sequenceID, *BannerView);
}

// 1. No SDK: warn and stop. 2. Log the request. 3. Hide the banner, if one was ever shown.
void Vesk_AdsManager::HideBanner() {
  AdSdk* sdk = SdkOrWarn();
  if (!sdk) return;
  engine::Log::Info(kHideBannerCalled);
  if (BannerView) sdk->HideBanner(*BannerView);
}

void Vesk_AdsManager::LevelPlayed() {
  if (AdSdk* sdk = AdSdk::Instance()) sdk->LevelPlayed();
}

ENGINE_RUN_STATE(BannerView, [] { Vesk_AdsManager::ResetForTesting(); });

}  // namespace game

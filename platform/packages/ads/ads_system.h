#pragma once
// The engine system that holds a world's ad SDK and steps it once per frame, after the frame's
// updates, routines and delayed calls (see world.h), so the SDK's events reach the game on the
// main thread during the frame. The SDK survives scene loads.
//
// The shared instance (AdSdk::Instance()) is set up on first use: a LocalAdSdk from the
// settings file "ads.json" when it says the SDK is present, none otherwise. A real SDK, or a
// stand-in with settings of a test's own, is installed before that with Install/InstallLocal.
#include <memory>
#include <vector>

#include "platform/packages/ads/ad_presenter.h"
#include "platform/packages/ads/ad_sdk.h"
#include "platform/packages/ads/ad_settings.h"
#include "platform/packages/ads/local_ad_sdk.h"
#include "platform/scene/system.h"

namespace engine {
class World;
}

namespace engine::ads {

class AdsSystem final : public System {
 public:
  explicit AdsSystem(World& world) : world_(world) {}

  // The world's ads system; added to the world on first use.
  static AdsSystem& Of(World& world);

  // The shared instance, or null when there is none or it was destroyed.
  AdSdk* Sdk();
  // Makes `sdk` the shared instance (null: no SDK). The one it replaces is no longer reachable.
  void Install(std::unique_ptr<AdSdk> sdk);
  // The stand-in with these settings (their `present` is not looked at), drawn by `presenter`
  // (null: the default presenter).
  LocalAdSdk& InstallLocal(AdSettings settings, std::unique_ptr<AdPresenter> presenter = nullptr);
  // As when the SDK's own object is destroyed: from now on the instance reads as absent.
  void DestroySdk();

  void OnFrameStep(World& world, float dt) override;

 private:
  void SetUpFromSettings();

  World& world_;
  bool setUp_ = false;
  std::unique_ptr<AdSdk> sdk_;
  // Replaced or destroyed instances stay allocated until the world ends: the call that replaced
  // one may come from inside that instance's own event.
  std::vector<std::unique_ptr<AdSdk>> retired_;
};

// The presenter for this world's SDK: the overlay in a window, headless otherwise.
std::unique_ptr<AdPresenter> MakeDefaultAdPresenter(World& world);

}  // namespace engine::ads

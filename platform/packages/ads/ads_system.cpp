/*
 * Gives each world one ad SDK, set up from the settings on the first call of Sdk() unless Install
 * came earlier. The frame step drives an SDK that exists but never creates one.
 */
#include "platform/packages/ads/ads_system.h"

#include "platform/packages/ads/default_ad_presenter.h"
#include "platform/scene/world.h"

namespace engine::ads {

AdSdk* AdSdk::Instance() {
  World* world = World::CurrentOrNull();
  return world ? AdsSystem::Of(*world).Sdk() : nullptr;
}

std::unique_ptr<AdPresenter> MakeDefaultAdPresenter(World& world) {
  return std::make_unique<DefaultAdPresenter>(world);
}

AdsSystem& AdsSystem::Of(World& world) {
  if (AdsSystem* system = world.GetSystem<AdsSystem>()) return *system;
  return world.AddSystem<AdsSystem>(world);
}

void AdsSystem::SetUpFromSettings() {
  // A null sdk_ is a valid outcome, so this flag, not the pointer, says that setup is done and
  // keeps a destroyed SDK from coming back.
  setUp_ = true;
  AdSettings settings = LoadAdSettings();
  if (settings.present)
    sdk_ = std::make_unique<LocalAdSdk>(std::move(settings), MakeDefaultAdPresenter(world_), world_.clock());
  if (auto* local = dynamic_cast<LocalAdSdk*>(sdk_.get())) local->SetWentBack([this] { return world_.scenes().CameBack(); });
}

AdSdk* AdsSystem::Sdk() {
  if (!setUp_) SetUpFromSettings();
  return sdk_.get();
}

void AdsSystem::Install(std::unique_ptr<AdSdk> sdk) {
  setUp_ = true;
  // The replaced SDK is kept alive, so pointers from Instance() do not dangle at once; it is no
  // longer stepped.
  if (sdk_) retired_.push_back(std::move(sdk_));
  sdk_ = std::move(sdk);
}

LocalAdSdk& AdsSystem::InstallLocal(AdSettings settings, std::unique_ptr<AdPresenter> presenter) {
  if (!presenter) presenter = MakeDefaultAdPresenter(world_);
  auto sdk = std::make_unique<LocalAdSdk>(std::move(settings), std::move(presenter), world_.clock());
  LocalAdSdk& ref = *sdk;
  ref.SetWentBack([this] { return world_.scenes().CameBack(); });
  Install(std::move(sdk));
  return ref;
}

void AdsSystem::DestroySdk() { Install(nullptr); }

void AdsSystem::OnFrameStep(World&, float) {
  if (sdk_) sdk_->Step();
}

}  // namespace engine::ads

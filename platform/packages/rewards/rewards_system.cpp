/*
 * Creates the rewards service lazily and feeds it to the panel each frame. Service(), Install()
 * and Remove() share setUp_: once any of them has run, the settings are not loaded again.
 */
#include "platform/packages/rewards/rewards_system.h"

#include "platform/core/application.h"
#include "platform/packages/rewards/reward_panel.h"
#include "platform/scene/world.h"

namespace engine::rewards {

RewardsSystem::RewardsSystem(World& world) : world_(world) {}
RewardsSystem::~RewardsSystem() = default;

RewardsSystem& RewardsSystem::Of(World& world) {
  if (RewardsSystem* system = world.GetSystem<RewardsSystem>()) return *system;
  return world.AddSystem<RewardsSystem>(world);
}

RewardsService* RewardsSystem::Service() {
  if (!setUp_) {
    // Set before loading, so an absent service is not looked for on every call.
    setUp_ = true;
    RewardSettings settings = LoadRewardSettings();
    if (settings.present) service_ = std::make_unique<RewardsService>(std::move(settings));
  }
  return service_.get();
}

RewardsService& RewardsSystem::Install(std::unique_ptr<RewardsService> service) {
  setUp_ = true;
  if (service_) retired_.push_back(std::move(service_));
  service_ = std::move(service);
  return *service_;
}

void RewardsSystem::Remove() {
  setUp_ = true;
  // Moving it out leaves service_ null, while the object stays alive for callers still inside it.
  if (service_) retired_.push_back(std::move(service_));
}

RewardPanel& RewardsSystem::ShowPanelInWidgets() {
  widgets_ = true;
  if (!panel_) panel_ = std::make_unique<RewardPanel>(world_);
  return *panel_;
}

// In a window (or when asked), the panel shows the service as it is now.
void RewardsSystem::OnFrameStep(World&, float) {
  const bool window = !Application::IsHeadless() && SystemInfo::GraphicsDeviceName() != "none";
  if (!widgets_ && !window) return;
  // Without a window, a requested panel does not itself trigger loading the settings; it waits
  // until the service was set up elsewhere.
  if (!setUp_ && !window) return;
  RewardsService* service = Service();
  if (!service) return;
  ShowPanelInWidgets().Present(*service);
}

}  // namespace engine::rewards

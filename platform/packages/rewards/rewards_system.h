#pragma once
// The engine system that holds a world's rewards service and, in a window, its claim panel,
// refreshed once per frame after the frame's updates (see world.h). The service survives scene
// loads.
//
// The shared instance (RewardsService::Instance()) is set up on first use from the content file
// "rewards.json" when it says the service is present; none otherwise. Tests install their own.
#include <memory>
#include <vector>

#include "platform/packages/rewards/rewards_service.h"
#include "platform/scene/system.h"

namespace engine {
class World;
}

namespace engine::rewards {

class RewardPanel;

class RewardsSystem final : public System {
 public:
  explicit RewardsSystem(World& world);
  ~RewardsSystem() override;

  static RewardsSystem& Of(World& world);

  // The shared instance, or null when there is none.
  RewardsService* Service();
  // Makes `service` the shared instance (null: none).
  RewardsService& Install(std::unique_ptr<RewardsService> service);
  void Remove();

  // The claim panel: built in a window (or when a test asks for it), absent headless.
  RewardPanel* Panel() const { return panel_.get(); }
  RewardPanel& ShowPanelInWidgets();

  void OnFrameStep(World& world, float dt) override;

 private:
  World& world_;
  bool setUp_ = false;
  std::unique_ptr<RewardsService> service_;
  std::vector<std::unique_ptr<RewardsService>> retired_;  // a replaced one may be mid-event
  std::unique_ptr<RewardPanel> panel_;
  bool widgets_ = false;
};

}  // namespace engine::rewards

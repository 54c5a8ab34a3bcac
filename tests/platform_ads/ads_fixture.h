#pragma once
// A world whose game is frozen (time scale 0) with a local ad SDK of the test's own placements,
// and a presenter that stands for a player in front of a window: it closes the full-screen ad
// only when the test says so.
#include <gtest/gtest.h>

#include <vector>

#include "platform/packages/ads/ad_presenter.h"
#include "platform/packages/ads/ads_system.h"
#include "platform/packages/ads/local_ad_sdk.h"
#include "platform/scene/world.h"

namespace ads_test {

using engine::ads::AdKind;
using engine::ads::AdPlacement;
using engine::ads::AdScreen;
using engine::ads::AdSettings;
using engine::ads::LocalAdSdk;

class PlayerPresenter final : public engine::ads::AdPresenter {
 public:
  bool Present(const AdScreen& screen) override {
    last = screen;
    bool close = pressClose;
    pressClose = false;
    return close;
  }
  bool pressClose = false;
  AdScreen last;
};

inline AdPlacement Placement(int sequence, std::vector<AdKind> kinds, float loadDelay = 0, float watchTime = 0) {
  return AdPlacement{sequence, "Placement " + std::to_string(sequence), std::move(kinds), loadDelay, watchTime};
}

class FrozenGameWithAds : public ::testing::Test {
 protected:
  void SetUp() override { world.clock().SetTimeScale(0); }

  // The stand-in with these placements, presented by `player` (or headless).
  LocalAdSdk& Install(std::vector<AdPlacement> placements, bool headless = false) {
    AdSettings settings;
    settings.placements = std::move(placements);
    std::unique_ptr<engine::ads::AdPresenter> presenter;
    if (!headless) {
      auto p = std::make_unique<PlayerPresenter>();
      player = p.get();
      presenter = std::move(p);
    }
    return engine::ads::AdsSystem::Of(world).InstallLocal(std::move(settings), std::move(presenter));
  }

  // Frames of a quarter of a second (exact in binary, so the times below are exact too).
  void Frames(float seconds) { world.Advance(seconds, 0.25f); }
  void CloseAd() {
    player->pressClose = true;
    Frames(0.25f);
  }
  const engine::ads::AdCall& LastCall(const LocalAdSdk& sdk) const { return sdk.Record().Calls().back(); }

  engine::World world;
  PlayerPresenter* player = nullptr;
};

}  // namespace ads_test

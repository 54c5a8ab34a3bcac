#pragma once
// A fresh run: the game state and the ads manager as at the start of the application, a world
// with a local ad SDK serving the placements the tests use, and the log captured from then on.
#include <gtest/gtest.h>

#include <optional>

#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/packages/ads/ads_system.h"
#include "platform/scene/world.h"
#include "services/vesk_ads_manager.h"

namespace services_test {

using engine::ads::AdKind;
using engine::ads::AdPlacement;

class FreshRun : public ::testing::Test {
 protected:
  FreshRun() {
    engine::RunState::Reset();
    engine::ads::AdSettings settings;
    settings.placements = {
        AdPlacement{0, "Reward", {AdKind::Rewarded}, 0, 0},
        AdPlacement{1, "Main menu", {AdKind::Interstitial, AdKind::Banner}, 0, 0},
        AdPlacement{4, "Game play", {AdKind::Interstitial}, 0, 0},
        AdPlacement{7, "Icon", {AdKind::Icon}, 0, 0},
        AdPlacement{8, "Native", {AdKind::Native}, 0, 0},
    };
    sdk = &engine::ads::AdsSystem::Of(world).InstallLocal(settings);
    log.emplace();
  }
  ~FreshRun() override { engine::RunState::Reset(); }

  void RemoveSdk() { engine::ads::AdsSystem::Of(world).DestroySdk(); }
  std::vector<std::string> Calls() const { return sdk->Record().Texts(); }

  engine::World world;
  engine::ads::LocalAdSdk* sdk = nullptr;
  std::optional<engine::LogCapture> log;
};

}  // namespace services_test

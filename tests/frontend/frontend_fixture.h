#pragma once
// A fresh run of the menus: an empty data folder, the initial game state, no progress record,
// fresh preferences, a local ad SDK serving the placements the menus ask for, every scene name
// registered (empty, so the menus can load them), and the log captured. A test builds its scene
// from a small content text and steps the world.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/save_data.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/packages/ads/ads_system.h"
#include "platform/scene/content.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "services/vesk_ads_manager.h"
#include "tests/platform_storage/temp_folder.h"
#include "tests/support/object_at.h"

namespace frontend_test {

using engine::ads::AdKind;
using engine::ads::AdPlacement;

class FrontendRun : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  FrontendRun() {
    engine::DataFolder::SetOverride(folder.Path());
    engine::Preferences::Reload();
    engine::Application::Reset();
    engine::Application::SetHeadless(true);  // web addresses are kept, not opened
    game::GameManager::ResetForTesting();
    game::SaveData::ResetForTesting();
    game::Vesk_AdsManager::ResetForTesting();
    world.MakeCurrent();
    engine::UiSystem::Of(world).SetScreenSize({1920, 1080});
    engine::ads::AdSettings settings;
    settings.rateUsUrl = "https://shiftbot.example/rate";
    settings.placements = {
        AdPlacement{0, "Coins", {AdKind::Rewarded}, 0, 0},
        AdPlacement{1, "Main menu", {AdKind::Interstitial, AdKind::Banner}, 0, 0},
        AdPlacement{2, "Level selection", {AdKind::Interstitial}, 0, 0},
        AdPlacement{5, "Player selection", {AdKind::Interstitial}, 0, 0},
        AdPlacement{6, "Loading", {AdKind::Interstitial}, 0, 0},
        AdPlacement{9, "Ad-free run", {AdKind::Rewarded}, 0, 0},
    };
    sdk = &engine::ads::AdsSystem::Of(world).InstallLocal(settings);
    for (const char* name : {"Consent", "SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection", "GamePlay"})
      world.scenes().Register(name, static_cast<int>(world.scenes().Names().size()), [](engine::World&) {});
  }
  ~FrontendRun() override {
    game::GameManager::ResetForTesting();
    game::SaveData::ResetForTesting();
    game::Vesk_AdsManager::ResetForTesting();
    engine::Application::Reset();
    engine::Application::SetHeadless(false);
    engine::Preferences::Reload();
    engine::DataFolder::SetOverride("");
  }

  // Builds the scene from content text and runs its first frame; the content must load cleanly.
  void Load(const std::string& sceneText) {
    sceneText_ = sceneText;
    if (!world.scenes().Has("Under Test"))
      world.scenes().Register("Under Test", 99, [this](engine::World& w) {
        engine::Content::ResetProblemCount();
        engine::Content::LoadSceneText(w, sceneText_, "scenes/Under Test.json");
        EXPECT_EQ(engine::Content::ProblemCount(), 0) << "the fixture scene has content problems";
      });
    world.scenes().LoadScene("Under Test");
    world.scenes().SwitchIfPending();
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Frames of kFrame until `seconds` have passed.
  void Run(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // By path from the roots, active or not.
  template <class T>
  T* Find(const std::string& path) const {
    engine::GameObject* o = Object(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  engine::GameObject* Object(const std::string& path) const { return test_support::ObjectAt(world, path); }
  std::vector<std::string> Lines() const { return log->Texts(); }
  std::vector<std::string> AdCalls() const { return sdk->Record().Texts(); }
  std::string Scene() { return world.scenes().ActiveSceneName(); }
  std::string SaveText() const { return folder.Read("SavedGame.json"); }
  void StartLog() { log.emplace(); }

  storage_test::TempFolder folder;
  engine::World world;
  engine::ads::LocalAdSdk* sdk = nullptr;
  std::optional<engine::LogCapture> log{std::in_place};

 private:
  std::string sceneText_;
};

}  // namespace frontend_test

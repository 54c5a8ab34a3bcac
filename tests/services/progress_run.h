#pragma once
// A fresh run whose rewards reach the progress record and the preferences: the ads fixture, an
// empty data folder, fresh preferences and a progress record with no coins.
#include <string>

#include "core/save_data.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"
#include "tests/platform_storage/temp_folder.h"
#include "tests/services/services_fixture.h"

namespace services_test {

class ProgressRun : public FreshRun {
 protected:
  static constexpr float kFrame = 0.05f;

  ProgressRun() {
    engine::DataFolder::SetOverride(folder.Path());
    engine::Preferences::Reload();
    game::SaveData::StartNew();
    world.MakeCurrent();
  }
  ~ProgressRun() override {
    game::SaveData::ResetForTesting();
    engine::Preferences::Reload();
    engine::DataFolder::SetOverride("");
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  int Coins() const { return game::SaveData::Instance()->Coins; }
  bool Saved() const { return engine::DataFolder::Exists(folder.File("SavedGame.json")); }
  std::string SaveText() const { return folder.Read("SavedGame.json"); }

  storage_test::TempFolder folder;
};

}  // namespace services_test

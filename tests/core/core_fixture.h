#pragma once
// Every test of the game state starts a fresh run: a new, empty data folder, the initial game
// state, no progress record, and a capture of the log.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/save_data.h"
#include "core/vesk_save_load.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/storage/data_folder.h"
#include "tests/platform_storage/temp_folder.h"

namespace core_test {

class FreshRun : public ::testing::Test {
 protected:
  FreshRun() {
    engine::RunState::Reset();
    engine::DataFolder::SetOverride(folder.Path());
  }
  ~FreshRun() override { engine::RunState::Reset(); }

  std::string SavePath() const { return folder.File("SavedGame.json"); }
  std::string SaveText() const { return folder.Read("SavedGame.json"); }

  storage_test::TempFolder folder;
  engine::LogCapture log;
};

}  // namespace core_test

// A second run in the same process starts clean: after RunState::Reset() and in a new world, the
// game state, the progress record, the banner view and the cross promotion's list are as at the
// start of the program, whatever the first run left in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/save_data.h"
#include "platform/core/run_state.h"
#include "services/vesk_ads_manager.h"
#include "services/vesk_cross_promotion.h"
#include "tests/services/services_fixture.h"

namespace {

using services_test::FreshRun;

class SecondRun : public FreshRun {};

TEST_F(SecondRun, StartsWithTheGameSidePiecesAsTheProgramStarts) {
  // The first run: a level lost in the middle, coins earned, a banner shown, the promotion read.
  game::GameManager& state = game::GameManager::Instance();
  state.Initialized = true;
  state.CurrentLevel = 4;
  state.CurrentPlayer = 0;
  state.GameStatus = std::string(game::GameManager::kLoose);
  state.Objectives = 2;
  state.SessionStatus = 1;
  state.SessionAd = true;
  game::SaveData::StartNew().Coins = 900;
  state.SessionAd = false;
  game::Vesk_AdsManager::ShowBanner(1, "Main Menu");
  ASSERT_TRUE(game::Vesk_AdsManager::BannerView);
  game::Vesk_CrossPromotion::PromoGames = {game::Games{"One", {}, "com.test.one", "1"}};
  game::Vesk_CrossPromotion::Initialized = true;

  // The second run.
  engine::RunState::Reset();
  engine::World second;
  second.Step(0.02f);

  const game::GameManager fresh;
  game::GameManager& now = game::GameManager::Instance();
  EXPECT_EQ(now.Initialized, fresh.Initialized);
  EXPECT_EQ(now.CurrentLevel, fresh.CurrentLevel);
  EXPECT_EQ(now.CurrentPlayer, fresh.CurrentPlayer);
  EXPECT_EQ(now.GameStatus, fresh.GameStatus);
  EXPECT_EQ(now.Objectives, fresh.Objectives);
  EXPECT_EQ(now.SessionStatus, fresh.SessionStatus);
  EXPECT_EQ(now.SessionAd, fresh.SessionAd);
  EXPECT_EQ(game::SaveData::Instance(), nullptr);
  EXPECT_FALSE(game::Vesk_AdsManager::BannerView);
  EXPECT_FALSE(game::Vesk_CrossPromotion::Initialized);
  EXPECT_TRUE(game::Vesk_CrossPromotion::PromoGames.empty());

  const std::vector<std::string> names = engine::RunState::Names();
  for (const char* piece : {"GameState", "ProgressRecord", "SaveFile", "BannerView", "PromotionList"})
    EXPECT_NE(std::find(names.begin(), names.end(), piece), names.end()) << piece;
}

}  // namespace

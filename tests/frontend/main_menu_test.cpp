// The splash screen and the main menu: entry with its ads and events, the coin display, the
// back key, the menu buttons, and the coin store panel.
#include <gtest/gtest.h>

#include "core/vesk_save_load.h"
#include "frontend/vesk_main_menu.h"
#include "frontend/vesk_store_manager.h"
#include "platform/input/input_system.h"
#include "platform/time/clock.h"
#include "tests/frontend/frontend_fixture.h"

namespace frontend_test {
namespace {

using engine::Button;
using engine::Text;

// The Store starts inactive, so a test opens it by activating it. The order of VirtualItems
// matters: the purchase cases name an item by its index, 0 for the bullets and 1 for the shield.
// Only the shield has an "Owned" text.
const char* kMenu = R"({"objects": [
  {"name": "Menu", "components": [{"type": "Vesk_MainMenu", "fields": {
    "NextScene": "PlayerSelection", "HelpScreen": "Canvas/Help", "ExitDialogue": "Canvas/Exit",
    "SequenceID": 1, "CoinsText": {"object": "Canvas/Coins", "component": "Text"}}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Help"}, {"name": "Exit"},
    {"name": "Coins", "components": [{"type": "Text"}]},
    {"name": "Store", "active": false, "components": [{"type": "Vesk_StoreManager", "fields": {
      "Coins": {"object": "Canvas/Store/Coins", "component": "Text"},
      "VirtualItems": [
        {"Name": "Bullet pack", "ItemKey": "Bullets", "Price": 300, "AmountToGive": 50,
         "Icon": "pictures/Store/Bullets.png", "ItemButton": {"object": "Canvas/Store/Bullets", "component": "Button"}},
        {"Name": "Shield", "ItemKey": "Shield", "Price": 500, "AmountToGive": 1,
         "ItemButton": {"object": "Canvas/Store/Shield", "component": "Button"}}]}}],
     "children": [
      {"name": "Coins", "components": [{"type": "Text"}]},
      {"name": "Bullets", "components": [{"type": "Image"}, {"type": "Button"}], "children": [
        {"name": "Icon", "components": [{"type": "Image"}]},
        {"name": "Name", "components": [{"type": "Text"}]},
        {"name": "Price", "components": [{"type": "Text"}]}]},
      {"name": "Shield", "components": [{"type": "Image"}, {"type": "Button"}], "children": [
        {"name": "Price", "components": [{"type": "Text"}]},
        {"name": "Owned", "components": [{"type": "Text"}]}]}]}]}
]})";

const char* kSplash = R"({"objects": [
  {"name": "Splash", "components": [{"type": "Vesk_SplashScreen", "fields": {"NextScene": "MainMenu", "WaitTime": 2}}]}
]})";

// Tests run the real menu components on the scenes above. SavedCoins must come before Enter,
// because the entry is what loads the file.
class MainMenu : public FrontendRun {
 protected:
  // A save file from an earlier run holding these coins; this run has not loaded it yet.
  void SavedCoins(int coins) {
    game::SaveData::StartNew().Coins = coins;
    game::Vesk_SaveLoad::SaveProgress();
    // Clearing the memory after the file is written means that the coins can come back only
    // through a load.
    game::SaveData::ResetForTesting();
    game::GameManager::ResetForTesting();
  }
  void Enter() {
    Load(kMenu);
    // Each entry builds the scene again, so the pointer is fetched anew; one kept from an earlier
    // entry would be stale.
    menu = Find<game::Vesk_MainMenu>("Menu");
  }
  std::string TextOf(const std::string& path) const { return Find<Text>(path)->GetText(); }

  game::Vesk_MainMenu* menu = nullptr;
};

TEST_F(MainMenu, TheSplashLoadsTheProgressThenLeavesForTheMenuAfterItsWait) {
  SavedCoins(250);
  engine::Time::SetTimeScale(0);  // left frozen by the last scene
  Load(kSplash);
  EXPECT_TRUE(game::GameManager::Instance().Initialized);
  EXPECT_EQ(game::SaveData::Instance()->Coins, 250);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  // Load has already run one frame of 0.1 seconds, so 18 more make 1.9, just short of the wait of
  // 2. The next three frames make 2.2 and pass it.
  Run(1.8f);
  EXPECT_EQ(Scene(), "Under Test");
  Run(0.3f);
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(MainMenu, EntryRequestsItsAdsFirstThenLogsLoadsAndShowsTheCoins) {
  SavedCoins(250);
  // A new capture drops whatever was logged while SavedCoins wrote its file, so the exact list
  // below holds the entry alone.
  StartLog();
  Enter();
  // The whole list is compared, so order counts: both ad requests must come before the start event
  // and the load.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "Show Ad Called ----------> Sequence ID : 1 | Scene : Main Menu",
                         "Show Banner Called ----------> Sequence ID : 1 | Scene : Main Menu",
                         "main_menu_started=====main_menu_started======started",
                         "Game Load Successful --> " + game::Vesk_SaveLoad::GetSavePath(),
                     }));
  EXPECT_EQ(TextOf("Canvas/Coins"), "250");
  EXPECT_FALSE(Object("Canvas/Help")->ActiveSelf());
  EXPECT_FALSE(Object("Canvas/Exit")->ActiveSelf());
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  // Each entry asks again.
  sdk->ClearRecord();
  // The second entry happens in the same run, with the progress already loaded, and must still ask
  // for both ads.
  Enter();
  EXPECT_EQ(AdCalls(), (std::vector<std::string>{"ShowInterstitial(1)", "ShowBanner(1, view 1)"}));
}

TEST_F(MainMenu, TheBackKeyOpensTheExitDialogWhichStaysOpen) {
  Enter();
  engine::InputSystem& input = engine::InputSystem::Of(world);
  input.PressKey(engine::KeyCode::Escape);
  Step();
  EXPECT_TRUE(Object("Canvas/Exit")->ActiveSelf());
  // The key is released and three more frames run, to show that neither the release nor the
  // passing of time closes the dialog.
  input.ReleaseKey(engine::KeyCode::Escape);
  Step(3);
  EXPECT_TRUE(Object("Canvas/Exit")->ActiveSelf());
  menu->Exit();
  EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(MainMenu, RateUsAndMoreGamesOpenTheAdSettingsAddressesOrWarn) {
  Enter();
  log->Clear();
  menu->ShowRateUs();
  menu->MoreFunBtn();  // the settings have no more-games address
  EXPECT_EQ(engine::Application::OpenedURLs(), std::vector<std::string>{"https://shiftbot.example/rate"});
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"No more-games address in the ad settings, nothing to open"});
}

TEST_F(MainMenu, ResetStartsTheProgressAgainAndTheDisplayShowsIt) {
  SavedCoins(700);
  Enter();
  EXPECT_EQ(TextOf("Canvas/Coins"), "700");
  // Two characters are put in the record first, so that an empty list afterwards proves the reset
  // cleared it.
  game::SaveData::Instance()->Players = {{"Blue Bot", false}, {"Red Bot", false}};
  menu->ResetSaveData();
  EXPECT_EQ(game::SaveData::Instance()->Coins, 0);
  EXPECT_TRUE(game::SaveData::Instance()->Players.empty());
  // The file is checked as well as the memory: a reset kept only in memory would be lost at the
  // next load.
  EXPECT_NE(SaveText().find(R"("Coins": 0)"), std::string::npos) << SaveText();
  // No frame has run since the reset, so ResetSaveData must have refreshed the text itself.
  EXPECT_EQ(TextOf("Canvas/Coins"), "0");
}

TEST_F(MainMenu, TheCoinDisplayFollowsABalanceChangedElsewhere) {
  SavedCoins(700);
  Enter();
  // Nothing tells the menu about this change; the display has to pick it up during the next frame.
  game::SaveData::Instance()->Coins = 40;  // a claimed reward, a purchase in a panel
  Step();
  EXPECT_EQ(TextOf("Canvas/Coins"), "40");
}

TEST_F(MainMenu, PlayLogsAndLeavesForTheNextSceneWithoutTheBanner) {
  Enter();
  // Without a banner here, the check at the end that none is left would pass without proving
  // anything.
  ASSERT_TRUE(sdk->Screen().banners.size() == 1) << "the main menu shows its banner";
  log->Clear();
  menu->PlayBtn();
  // PlayBtn only asks for the scene; the switch takes place as the world steps.
  Step();
  EXPECT_EQ(Scene(), "PlayerSelection");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"main_menu_completed=====main_menu_completed======completed",
                                               "Hide Banner Called ---------->"}));
  EXPECT_TRUE(sdk->Screen().banners.empty()) << "the banner is the main menu's own";
}

TEST_F(MainMenu, TheStoreLogsEachOpeningAndClosingAndFillsItsItemsOnce) {
  Enter();
  log->Clear();
  engine::GameObject* store = Object("Canvas/Store");
  // Opening twice separates what happens at each opening from what happens once: the events
  // repeat, while the warning about the bullets appears in the first round only.
  for (int i = 0; i < 2; ++i) {
    store->SetActive(true);
    Step();
    Find<game::Vesk_StoreManager>("Canvas/Store")->CloseStore();
  }
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "store_opened=====store_opened======started",
                         "Store item Bullet pack (Bullets) does nothing in the game; not offered",
                         "store_closed=====store_closed======completed", "store_opened=====store_opened======started",
                         "store_closed=====store_closed======completed"}));
  // This is the third opening since the log was cleared, and the warnings checked below must still
  // number one.
  store->SetActive(true);
  Step();
  EXPECT_EQ(TextOf("Canvas/Store/Shield/Price"), "500");
  // The robot's gun never runs dry: bullets would mean nothing, and are not offered.
  EXPECT_FALSE(Object("Canvas/Store/Bullets")->ActiveSelf());
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"Store item Bullet pack (Bullets) does nothing in the game; not offered"});
}

// One attempt to buy. The item is an index into VirtualItems, and equal values in coins and
// coinsAfter mean that the purchase must be refused.
struct StoreCase {
  const char* name;
  int coins;
  int item;
  int coinsAfter;
};

class StorePurchase : public MainMenu, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StorePurchase, SpendsThePriceOnlyWithEnoughCoinsAndKeepsTheItemForTheNextLevel) {
  const StoreCase& c = GetParam();
  SavedCoins(c.coins);
  Enter();
  Object("Canvas/Store")->SetActive(true);
  Step();
  // Taken after the entry and the opening of the store, so any later difference in the file comes
  // from the purchase.
  const std::string savedBefore = SaveText();
  Find<game::Vesk_StoreManager>("Canvas/Store")->PurchaseVirtualItem(c.item);
  EXPECT_EQ(game::SaveData::Instance()->Coins, c.coinsAfter);
  // Derived from the balance: 500 to 0 counts as bought, 499 to 499 as refused.
  const bool bought = c.coinsAfter != c.coins;
  // A refused purchase must leave the whole file unchanged. For a bought one, the comma in the
  // search text ends the number, so a balance of 300 is not found inside 3000.
  if (!bought) EXPECT_EQ(SaveText(), savedBefore);
  else EXPECT_NE(SaveText().find(R"("Coins": )" + std::to_string(c.coinsAfter) + ","), std::string::npos);
  // Checks both directions: the shield is in the file after a purchase and absent after a refusal.
  EXPECT_EQ(SaveText().find(R"("Shield": 1)") != std::string::npos, bought) << SaveText();
  Step();
  EXPECT_EQ(TextOf("Canvas/Store/Coins"), std::to_string(c.coinsAfter));
  EXPECT_EQ(TextOf("Canvas/Store/Shield/Owned"), bought ? "Owned: 1" : "");
  EXPECT_EQ(TextOf("Canvas/Coins"), std::to_string(c.coinsAfter));  // the menu's own display too
}

// The shield costs 500, so 800 leaves 300 and 499 is one short. Item 0 costs 300 and could be paid
// from 800, but is refused because it is not offered. Item 2 lies just past the end of the list of
// two.
INSTANTIATE_TEST_SUITE_P(Cases, StorePurchase,
                         ::testing::Values(StoreCase{"Exactly", 500, 1, 0}, StoreCase{"OneShort", 499, 1, 499},
                                           StoreCase{"MoreThanEnough", 800, 1, 300}, StoreCase{"NotOffered", 800, 0, 800},
                                           StoreCase{"NoSuchItem", 800, 2, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frontend_test

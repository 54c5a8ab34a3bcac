// Player selection: the screen of each character, browsing, buying with coins, confirming
// behind the loading screen.
#include <gtest/gtest.h>

#include "core/vesk_save_load.h"
#include "frontend/vesk_player_selection.h"
#include "tests/frontend/frontend_fixture.h"

namespace frontend_test {
namespace {

using engine::Button;
using engine::Image;
using engine::Text;

// Three characters: A unlocked, B locked for 500 coins, C locked and not for sale.
const char* kScene = R"({"objects": [
  {"name": "Characters", "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]},
  {"name": "Selection", "components": [{"type": "Vesk_PlayerSelection", "fields": {
    "PreviousScene": "MainMenu", "NextScene": "LevelSelection",
    "Selection_UI": {
      "LoadingScreen": "Canvas/Loading",
      "PurchaseDialog": {"object": "Canvas/Purchase", "component": "CanvasGroup"},
      "FillBar": {"object": "Canvas/Loading/Fill", "component": "Image"},
      "Speed_Bar": {"object": "Canvas/Speed", "component": "Image"},
      "Handling_Bar": {"object": "Canvas/Handling", "component": "Image"},
      "Acceleration_Bar": {"object": "Canvas/Acceleration", "component": "Image"},
      "InfoText": {"object": "Canvas/Info", "component": "Text"},
      "PlayBtn": {"object": "Canvas/Play", "component": "Button"},
      "NextBtn": "Canvas/Next", "PrevBtn": "Canvas/Previous",
      "BuyButton": {"object": "Canvas/Buy", "component": "Button"},
      "PurchaseButtonWithCoins": {"object": "Canvas/Purchase/With Coins", "component": "Button"}},
    "Players": [
      {"Name": "A", "PlayerObject": "Characters/A", "Speed": 60, "Handling": 75, "Acceleration": 50},
      {"Name": "B", "Info": "B is locked.", "PlayerObject": "Characters/B", "Speed": 90, "Handling": 40,
       "Acceleration": 100, "Locked": true, "UnlockThroughCoins": true, "CoinsPrice": 500},
      {"Name": "C", "Info": "C comes later.", "PlayerObject": "Characters/C", "Locked": true, "CoinsPrice": 10}],
    "SequenceID": 5, "LoadingSequence": true, "LoadingSequenceID": 6,
    "NotEnoughCoins": "Canvas/Not Enough",
    "Coins_Text": {"object": "Canvas/Coins", "component": "Text"}}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Loading", "children": [{"name": "Fill", "components": [{"type": "Image", "fields": {"fillAmount": 0.5}}]}]},
    {"name": "Purchase", "components": [{"type": "CanvasGroup"}], "children": [
      {"name": "With Coins", "active": false, "components": [{"type": "Image"}, {"type": "Button"}],
       "children": [{"name": "Price", "components": [{"type": "Text"}]}]}]},
    {"name": "Speed", "components": [{"type": "Image"}]},
    {"name": "Handling", "components": [{"type": "Image"}]},
    {"name": "Acceleration", "components": [{"type": "Image"}]},
    {"name": "Info", "components": [{"type": "Text", "fields": {"text": "left over"}}]},
    {"name": "Play", "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Buy", "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Next"}, {"name": "Previous"},
    {"name": "Not Enough", "active": false},
    {"name": "Coins", "components": [{"type": "Text"}]}]}
]})";

// Drives the selection through its own methods and through clicks on the scene's buttons, then
// reads what is shown. Players in the component follow the order A, B, C, so index 1 is the one
// for sale.
class PlayerSelection : public FrontendRun {
 protected:
  // The progress record of a returning player with these coins, then the scene.
  void Enter(int coins) {
    // Marks the progress as already loaded, so the entry keeps the record made on the next line.
    // It must be set before Load, which runs the first frame.
    game::GameManager::Instance().Initialized = true;
    game::SaveData::StartNew().Coins = coins;
    Load(kScene);
    selection = Find<game::Vesk_PlayerSelection>("Selection");
  }
  bool Shown(const std::string& path) const { return Object(path)->ActiveSelf(); }
  float Fill(const std::string& path) const { return Find<Image>(path)->FillAmount(); }
  std::string TextOf(const std::string& path) const { return Find<Text>(path)->GetText(); }
  float DialogAlpha() const { return Find<engine::CanvasGroup>("Canvas/Purchase")->Alpha(); }
  // The first click opens the dialog and the second pays. Going through the buttons also tests
  // that the component has connected them.
  void BuyWithCoins() {
    Find<Button>("Canvas/Buy")->Click();
    Find<Button>("Canvas/Purchase/With Coins")->Click();
  }

  game::Vesk_PlayerSelection* selection = nullptr;
};

TEST_F(PlayerSelection, EntryLogsLoadsReconcilesAndShowsTheFirstCharacter) {
  // With no file and Initialized still false, the entry has to create a new game, which the second
  // expected line reports.
  game::Vesk_SaveLoad::DeleteProgress();
  Load(kScene);

  // Here the start event and the loading come before the ad request, the reverse of the main menu.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "player_selection_started=====player_selection_started======started",
                         "New Game Creation Successful --> " + game::Vesk_SaveLoad::GetSavePath(),
                         "Show Ad Called ----------> Sequence ID : 5 | Scene : Player Selection",
                     }));
  // The new record starts without characters, so finding C in the file shows that the entry added
  // the scene's characters and saved them.
  EXPECT_NE(SaveText().find(R"("Name": "C")"), std::string::npos) << SaveText();
  // Character A: its model, its bars, play without buying, only the forward button.
  EXPECT_TRUE(Shown("Characters/A"));
  EXPECT_FALSE(Shown("Characters/B"));
  // A bar shows the value divided by 100: a speed of 60 fills 0.6 and a handling of 75 fills 0.75.
  EXPECT_FLOAT_EQ(Fill("Canvas/Speed"), 0.6f);
  EXPECT_FLOAT_EQ(Fill("Canvas/Handling"), 0.75f);
  EXPECT_FLOAT_EQ(Fill("Canvas/Acceleration"), 0.5f);
  // The content sets this bar to 0.5, so 0 proves that the entry resets it.
  EXPECT_FLOAT_EQ(Fill("Canvas/Loading/Fill"), 0);
  EXPECT_FALSE(Shown("Canvas/Loading"));
  // The content holds "left over" and A has no Info, so the old text must be replaced by an empty
  // one.
  EXPECT_EQ(TextOf("Canvas/Info"), "");
  EXPECT_EQ(TextOf("Canvas/Coins"), "0");
  EXPECT_TRUE(Shown("Canvas/Play"));
  EXPECT_FALSE(Shown("Canvas/Buy"));
  EXPECT_FALSE(Shown("Canvas/Previous"));
  EXPECT_TRUE(Shown("Canvas/Next"));
  EXPECT_FLOAT_EQ(DialogAlpha(), 0);
  // The button is inactive in the content and the entry turns it on; until the dialog opens, the
  // dialog's alpha of 0 is what hides it.
  EXPECT_TRUE(Shown("Canvas/Purchase/With Coins"));
}

TEST_F(PlayerSelection, BrowsingShowsEachCharacterAndStopsAtTheEnds) {
  Enter(0);
  selection->Next();
  EXPECT_EQ(selection->Current(), 1);
  EXPECT_TRUE(Shown("Characters/B"));
  EXPECT_FALSE(Shown("Characters/A"));
  EXPECT_FLOAT_EQ(Fill("Canvas/Acceleration"), 1);
  EXPECT_EQ(TextOf("Canvas/Info"), "B is locked.");
  // The price on the button belongs to the character being shown, so it has to be filled while
  // browsing.
  EXPECT_EQ(TextOf("Canvas/Purchase/With Coins/Price"), "500");
  EXPECT_FALSE(Shown("Canvas/Play"));
  EXPECT_TRUE(Shown("Canvas/Buy"));
  EXPECT_TRUE(Shown("Canvas/Previous"));
  EXPECT_TRUE(Shown("Canvas/Next"));

  selection->Next();
  selection->Next();  // past the end: stays on the last
  EXPECT_EQ(selection->Current(), 2);
  EXPECT_FALSE(Shown("Canvas/Next"));
  selection->Previous();
  selection->Previous();
  // From index 2 the first two calls reach 0, and the third must stay there.
  selection->Previous();
  EXPECT_EQ(selection->Current(), 0);
  EXPECT_FALSE(Shown("Canvas/Previous"));
}

// One attempt to buy. The message has its own flag because a refusal has two forms: too few coins
// shows it, a character not for sale does not.
struct PurchaseCase {
  const char* name;
  int character;
  int coins;
  int coinsAfter;
  bool unlocked;
  bool notEnoughShown;
};

class Purchase : public PlayerSelection, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, SpendsTheCoinsOnlyWhenThereAreEnough) {
  const PurchaseCase& c = GetParam();
  Enter(c.coins);
  // Browsing starts at index 0, so the index of the character is also the number of steps to reach
  // it.
  for (int i = 0; i < c.character; ++i) selection->Next();
  const std::string savedBefore = SaveText();

  // The same two clicks as BuyWithCoins, made apart so that the dialog can be checked while it is
  // open.
  Find<Button>("Canvas/Buy")->Click();
  EXPECT_FLOAT_EQ(DialogAlpha(), 1);
  Find<Button>("Canvas/Purchase/With Coins")->Click();

  EXPECT_EQ(game::SaveData::Instance()->Coins, c.coinsAfter);
  EXPECT_EQ(selection->Players[static_cast<size_t>(c.character)].Locked, !c.unlocked);
  // The index fits the saved list too, because Enter starts from a new record that the entry fills
  // in scene order. With a save in another order the name would have to be used.
  EXPECT_EQ(game::SaveData::Instance()->Players[static_cast<size_t>(c.character)].Lock, !c.unlocked);
  EXPECT_EQ(Shown("Canvas/Play"), c.unlocked);
  EXPECT_EQ(Shown("Canvas/Not Enough"), c.notEnoughShown);
  if (c.unlocked) {
    EXPECT_NE(SaveText().find(R"("Coins": )" + std::to_string(c.coinsAfter)), std::string::npos);
    EXPECT_EQ(TextOf("Canvas/Coins"), std::to_string(c.coinsAfter));
    EXPECT_FLOAT_EQ(DialogAlpha(), 0);
  } else {
    // Comparing the whole text catches any write, not only a change in the coins.
    EXPECT_EQ(SaveText(), savedBefore);
  }
  // The message goes after 3 seconds.
  Run(2.9f);
  // 29 frames of 0.1 seconds have passed since the click, so the message must still be there; two
  // more make 3.1 and pass its limit of 3.
  EXPECT_EQ(Shown("Canvas/Not Enough"), c.notEnoughShown);
  Run(0.2f);
  EXPECT_FALSE(Shown("Canvas/Not Enough"));
}

// B costs 500, so 500 coins end at 0 and 499 are refused with the message. C has a price of 10 but
// no UnlockThroughCoins, so even 5000 coins buy nothing.
INSTANTIATE_TEST_SUITE_P(Cases, Purchase,
                         ::testing::Values(PurchaseCase{"Enough", 1, 500, 0, true, false},
                                           PurchaseCase{"OneCoinShort", 1, 499, 499, false, true},
                                           PurchaseCase{"NotForSale", 2, 5000, 5000, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save written in another order: buying B unlocks B's entry, not the one at B's place.
TEST_F(PlayerSelection, APurchaseUnlocksTheSavedCharacterOfTheSameName) {
  game::GameManager::Instance().Initialized = true;
  game::SaveData::StartNew().Coins = 500;
  // The list must be in place before the scene loads, so this test sets up the record itself
  // instead of calling Enter.
  game::SaveData::Instance()->Players = {{"B", true}, {"A", false}, {"C", true}};
  Load(kScene);
  selection = Find<game::Vesk_PlayerSelection>("Selection");
  // Matching by place would give A the lock of B, which is first in the save; matching by name
  // leaves A unlocked.
  EXPECT_FALSE(selection->Players[0].Locked);  // A, saved second
  selection->Next();
  BuyWithCoins();
  EXPECT_EQ(game::SaveData::Instance()->Coins, 0);
  // The saved order stays as it was, and only B's flag changes.
  EXPECT_EQ(game::SaveData::Instance()->Players,
            (std::vector<game::PlayerStats>{{"B", false}, {"A", false}, {"C", true}}));
  EXPECT_FALSE(selection->Players[1].Locked);
  EXPECT_TRUE(selection->Players[2].Locked);
}

TEST_F(PlayerSelection, ABoughtCharacterStaysUnlockedAtTheNextEntry) {
  Enter(600);
  selection->Next();
  BuyWithCoins();
  // Replaces the record in memory, so the unlocked character and the 100 coins left from 600 can
  // come only from the file.
  game::SaveData::StartNew();
  game::Vesk_SaveLoad::LoadProgress();  // what the next run reads
  Load(kScene);
  selection = Find<game::Vesk_PlayerSelection>("Selection");
  EXPECT_EQ(selection->Current(), 0);
  EXPECT_FALSE(selection->Players[1].Locked);
  EXPECT_EQ(game::SaveData::Instance()->Coins, 100);
}

TEST_F(PlayerSelection, ConfirmingShowsTheLoadingAdThenLoadsTheNextSceneBehindTheBar) {
  Enter(0);
  log->Clear();
  sdk->ClearRecord();
  // Going to B and back leaves A as the shown character, so index 0 is the one confirmed. The
  // exact log below also shows that browsing writes no lines.
  selection->Next();
  selection->Previous();
  selection->PlayLevel();

  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "player_selection_to_level_selection=====player_selection_to_level_selection======completed",
                         "Show Ad Called ----------> Sequence ID : 6 | Scene : Loading Screen",
                     }));
  EXPECT_EQ(game::GameManager::Instance().CurrentPlayer, 0);
  EXPECT_EQ(game::GameManager::Instance().SessionStatus, 1);
  EXPECT_TRUE(Shown("Canvas/Loading"));
  Run(2.9f);
  EXPECT_EQ(selection->Loading(), nullptr) << "the load waits 3 seconds behind the loading ad";
  Run(0.2f);
  // Stops the test here if there is no load, since the lines below use the pointer.
  ASSERT_NE(selection->Loading(), nullptr);
  // The bar follows the progress; held at 0.9 (ready to switch), it shows full.
  selection->Loading()->allowSceneActivation = false;
  // Read before the step because the bar shows the progress as it stood before that frame moved
  // the load on.
  const float before = selection->Loading()->progress;
  Step();
  EXPECT_FLOAT_EQ(Fill("Canvas/Loading/Fill"), before);
  Run(1);
  EXPECT_FLOAT_EQ(selection->Loading()->progress, 0.9f);
  // One more frame lets the bar catch up with 0.9, which it must show as full and not as nine
  // tenths.
  Step();
  EXPECT_FLOAT_EQ(Fill("Canvas/Loading/Fill"), 1);
  // The load was held only by this flag, so one frame after its release the next scene is active.
  selection->Loading()->allowSceneActivation = true;
  Step();
  EXPECT_EQ(Scene(), "LevelSelection");
}

TEST_F(PlayerSelection, BackLeavesForThePreviousScene) {
  Enter(0);
  log->Clear();
  selection->BackBtn();
  // BackBtn only asks for the scene; the switch happens in this frame.
  Step();
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "player_selection_to_main_menu=====player_selection_to_main_menu======completed"}));
}

}  // namespace
}  // namespace frontend_test

#include "frontend/vesk_player_selection.h"

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "core/initialize_game.h"
#include "core/save_data.h"
#include "core/vesk_save_load.h"
#include "frontend/frontend_messages.h"
#include "frontend/frontend_names.h"
#include "frontend/player_data_handler.h"
#include "frontend/scene_loading.h"
#include "level/scene_switches.h"
#include "platform/core/log.h"
#include "platform/scene/register.h"
#include "services/vesk_ads_manager.h"

namespace game {

namespace {

constexpr float kNotEnoughCoinsSeconds = 3;

template <class W>
void SetActive(const engine::Ref<W>& widget, bool active) {
  if (W* w = widget.Get()) w->gameObject().SetActive(active);
}

void Fill(const engine::Ref<engine::Image>& bar, int value) {
  if (engine::Image* image = bar.Get()) image->SetFillAmount(static_cast<float>(value) / 100.0f);
}

int Coins() {
  const SaveData* record = SaveData::Instance();
  return record ? record->Coins : 0;
}

}  // namespace

void Vesk_PlayerSelection::Describe(engine::TypeBuilder<Vesk_PlayerSelection>& t) {
  t.Field("PreviousScene", &Vesk_PlayerSelection::PreviousScene).NamesScene();
  t.Field("NextScene", &Vesk_PlayerSelection::NextScene).NamesScene();
  t.Field("Selection_UI", &Vesk_PlayerSelection::Selection_UI);
  t.Field("Players", &Vesk_PlayerSelection::Players);
  t.Field("SequenceID", &Vesk_PlayerSelection::SequenceID);
  t.Field("LoadingSequence", &Vesk_PlayerSelection::LoadingSequence);
  t.Field("LoadingSequenceID", &Vesk_PlayerSelection::LoadingSequenceID);
  t.Field("NotEnoughCoins", &Vesk_PlayerSelection::NotEnoughCoins);
  t.Field("Coins_Text", &Vesk_PlayerSelection::Coins_Text);
  t.Operation("GetPlayerInfo", &Vesk_PlayerSelection::GetPlayerInfo);
  t.Operation("Previous", &Vesk_PlayerSelection::Previous);
  t.Operation("Next", &Vesk_PlayerSelection::Next);
  t.Operation(kPlayLevel, &Vesk_PlayerSelection::PlayLevel);
  t.Operation(kBackBtn, &Vesk_PlayerSelection::BackBtn);
}

ENGINE_REGISTER(Vesk_PlayerSelection);

void Vesk_PlayerSelection::Start() {
  // 1. The screen's entry logged.
  frontend::LogScreenEvent(frontend::kPlayerSelectionStarted, frontend::kStarted);
  // 2. Time and sound run.
  frontend::ResumeWorld();
  // 3. The loading bar empty and hidden.
  if (engine::Image* bar = Selection_UI.FillBar.Get()) bar->SetFillAmount(0);
  SetActive(Selection_UI.LoadingScreen, false);
  // 4. The first start of the run.
  if (!GameManager::Instance().Initialized) InitializeGame();
  // 5.-6. The roster reconciled with the saved list, and the current character shown.
  CheckSaveDataPlayers();
  GetPlayerInfo();
  // 7. The screen's ads.
  ShowAds(SequenceID, frontend::kPlayerSelectionLabel);
}

// The loading bar follows the scene load once the character is confirmed.
void Vesk_PlayerSelection::Update() {
  if (async) frontend::ShowLoadProgress(*async, Selection_UI.FillBar.Get());
}

void Vesk_PlayerSelection::InitializeGame() { game::InitializeGame(); }

void Vesk_PlayerSelection::CheckSaveDataPlayers() { Players = PlayerDataHandler::CheckSaveDataPlayers(std::move(Players)); }

void Vesk_PlayerSelection::GetPlayerInfo() {
  if (Players.empty()) {
    engine::Log::Error("No Players have been assigned in the inspector !");
    return;
  }
  const PlayerAttributes& shown = Players[static_cast<size_t>(current)];
  const Selection_Elements& ui = Selection_UI;
  // 1. The coins.
  if (engine::Text* coins = Coins_Text.Get()) coins->SetText(std::to_string(Coins()));
  // 2. Only the current character's model.
  for (const PlayerAttributes& p : Players) SetActive(p.PlayerObject, false);
  SetActive(shown.PlayerObject, true);
  // 3. The purchase dialog closed.
  if (engine::CanvasGroup* dialog = ui.PurchaseDialog.Get()) dialog->Show(false);
  // 4. The buttons cleared of their old listeners.
  engine::Button* buy = ui.BuyButton.Get();
  engine::Button* purchase = ui.PurchaseButtonWithCoins.Get();
  if (buy) buy->RemoveAllListeners();
  if (purchase) purchase->RemoveAllListeners();
  // 5. The attribute bars.
  Fill(ui.Speed_Bar, shown.Speed);
  Fill(ui.Handling_Bar, shown.Handling);
  Fill(ui.Acceleration_Bar, shown.Acceleration);
  // 6. The price on the purchase button.
  if (purchase) {
    purchase->gameObject().SetActive(true);
    const auto& children = purchase->gameObject().Children();
    if (engine::Text* price = children.empty() ? nullptr : children.front()->GetComponent<engine::Text>())
      price->SetText(std::to_string(shown.CoinsPrice));
  }
  // 7. The buy buttons listen for this character.
  if (buy) buy->AddListener([this] { OpenPurchaseDialog(); });
  if (purchase) purchase->AddListener([this] { PurchaseWithCoins(); });
  // 8. A locked character's info, and play for an unlocked one.
  if (engine::Text* info = ui.InfoText.Get()) info->SetText(shown.Locked ? shown.Info : "");
  SetActive(ui.PlayBtn, !shown.Locked);
  SetActive(ui.BuyButton, shown.Locked);
  // 9. Previous and next only where there is one.
  SetActive(ui.PrevBtn, current != 0);
  SetActive(ui.NextBtn, current != static_cast<int>(Players.size()) - 1);
}

// Browsing stops at the ends of the roster (the buttons there are hidden).
void Vesk_PlayerSelection::Previous() {
  current = std::max(current - 1, 0);
  GetPlayerInfo();
}

void Vesk_PlayerSelection::Next() {
  current = std::min(current + 1, std::max(static_cast<int>(Players.size()) - 1, 0));
  GetPlayerInfo();
}

void Vesk_PlayerSelection::OpenPurchaseDialog() {
  if (engine::CanvasGroup* dialog = Selection_UI.PurchaseDialog.Get()) dialog->Show(true);
}

void Vesk_PlayerSelection::PurchaseWithCoins() {
  PlayerAttributes& shown = Players[static_cast<size_t>(current)];
  SaveData* record = SaveData::Instance();
  // 1. Only a character sold for coins.
  if (!shown.UnlockThroughCoins || !record) return;
  // 2. Too few coins: the message, for a while.
  if (record->Coins < shown.CoinsPrice) {
    GetPlayerInfo();
    if (notEnoughCoins_) StopRoutine(notEnoughCoins_);
    notEnoughCoins_ = StartRoutine(ShowNotEnoughCoins());
    return;
  }
  // 3. Unlocked under its own name (an entry added if the save has none), paid and saved.
  if (PlayerStats* entry = SavedEntry(record->Players, shown.Name)) {
    entry->Lock = false;
  } else {
    record->Players.push_back({shown.Name, false});
  }
  record->Coins -= shown.CoinsPrice;
  shown.Locked = false;
  Vesk_SaveLoad::SaveProgress();
  GetPlayerInfo();
}

engine::Routine Vesk_PlayerSelection::ShowNotEnoughCoins() {
  SetActive(NotEnoughCoins, true);
  co_await engine::WaitForSeconds(kNotEnoughCoinsSeconds);
  SetActive(NotEnoughCoins, false);
}

void Vesk_PlayerSelection::PlayLevel() {
  // 1. The screen's exit logged.
  frontend::LogScreenEvent(frontend::kPlayerSelectionToLevelSelection, frontend::kCompleted);
  // 2. The chosen character kept for the gameplay scene.
  GameManager& game = GameManager::Instance();
  game.SessionStatus = 1;
  game.CurrentPlayer = current;
  // 3. The loading screen.
  SetActive(Selection_UI.LoadingScreen, true);
  // 4. The next scene loaded behind it.
  StartRoutine(frontend::LoadBehindLoadingScreen(LoadingSequence, LoadingSequenceID, NextScene, &async));
}

void Vesk_PlayerSelection::BackBtn() {
  frontend::LogScreenEvent(frontend::kPlayerSelectionToMainMenu, frontend::kCompleted);
  engine::SceneLoader::LoadScene(engine::EnumName(PreviousScene));
}

void Vesk_PlayerSelection::ShowAds(int id, std::string_view SceneName) { Vesk_AdsManager::ShowInterstitial(id, SceneName); }

}  // namespace game

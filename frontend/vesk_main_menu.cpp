#include "frontend/vesk_main_menu.h"

#include "frontend/back_key.h"

#include <string>

#include "core/game_manager.h"
#include "core/initialize_game.h"
#include "core/save_data.h"
#include "core/vesk_save_load.h"
#include "frontend/frontend_names.h"
#include "frontend/scene_loading.h"
#include "frontend/settings_panel.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/packages/ads/ad_sdk.h"
#include "platform/scene/register.h"
#include "platform/scene/scene_manager.h"
#include "services/service_messages.h"
#include "services/vesk_ads_manager.h"

namespace game {

namespace {

constexpr int kMenuFrameRate = 60;

// Opens an address the ad SDK's settings supply; without one there is nothing to open.
void OpenSdkAddress(std::string address, std::string_view what) {
  if (address.empty()) {
    engine::Log::Warning("No " + std::string(what) + " address in the ad settings, nothing to open");
    return;
  }
  engine::Application::OpenURL(address);
}

}  // namespace

void Vesk_MainMenu::Describe(engine::TypeBuilder<Vesk_MainMenu>& t) {
  t.Field("NextScene", &Vesk_MainMenu::NextScene).NamesScene();
  t.Field("HelpScreen", &Vesk_MainMenu::HelpScreen);
  t.Field("ExitDialogue", &Vesk_MainMenu::ExitDialogue);
  t.Field("ResetDialogue", &Vesk_MainMenu::ResetDialogue);
  t.Field("SequenceID", &Vesk_MainMenu::SequenceID);
  t.Field("CoinsText", &Vesk_MainMenu::CoinsText);
  t.Operation("PlayBtn", &Vesk_MainMenu::PlayBtn);
  t.Operation(kShowRateUs, &Vesk_MainMenu::ShowRateUs);
  t.Operation("MoreFunBtn", &Vesk_MainMenu::MoreFunBtn);
  t.Operation("ResetSaveData", &Vesk_MainMenu::ResetSaveData);
  t.Operation("Exit", &Vesk_MainMenu::Exit);
  t.Operation("GiveReward", &Vesk_MainMenu::GiveReward);
}

ENGINE_REGISTER(Vesk_MainMenu);

// Before the start sequence: the menu's frame rate and its ads, once per entry.
void Vesk_MainMenu::Awake() {
  engine::Application::SetTargetFrameRate(kMenuFrameRate);
  ShowAds(SequenceID);
}

void Vesk_MainMenu::Start() {
  // 1. The screen's entry logged.
  frontend::LogScreenEvent(frontend::kMainMenuStarted, frontend::kStarted);
  // 2. Time and sound run.
  frontend::ResumeWorld();
  // 3. The first start of the run.
  if (!GameManager::Instance().Initialized) InitializeGame();
  // 4. The buttons and panels set up.
  InitializeUI();
  // 5. The coins shown.
  ShowCoins();
}

// The back key (Escape or a controller's B): the exit dialog opens, unless a dialog or panel is
// shown (the back key closes that one) or the settings panel holds the key. The coin display
// catches up with a balance changed by anyone (a claimed reward, a store purchase).
void Vesk_MainMenu::Update() {
  if (const SaveData* record = SaveData::Instance(); record && record->Coins != shownCoins_) ShowCoins();
  if (SettingsPanel::HoldsBackKey()) return;  // Escape closes the settings panel first
  if (BackKey::Pressed() && !BackKey::AnyShown() && !BackKey::AnsweredThisFrame())
    if (engine::GameObject* dialog = ExitDialogue.Get()) dialog->SetActive(true);
}

void Vesk_MainMenu::InitializeGame() { game::InitializeGame(); }

void Vesk_MainMenu::InitializeUI() {
  if (engine::GameObject* help = HelpScreen.Get()) help->SetActive(false);
  if (engine::GameObject* dialog = ExitDialogue.Get()) dialog->SetActive(false);
  if (engine::GameObject* dialog = ResetDialogue.Get()) dialog->SetActive(false);
}

void Vesk_MainMenu::ShowAds(int id) {
  Vesk_AdsManager::ShowInterstitial(id, frontend::kMainMenuLabel);
  Vesk_AdsManager::ShowBanner(id, frontend::kMainMenuLabel);
}

void Vesk_MainMenu::PlayBtn() {
  frontend::LogScreenEvent(frontend::kMainMenuCompleted, frontend::kCompleted);
  // The banner is the main menu's own: it goes with the menu.
  Vesk_AdsManager::HideBanner();
  engine::SceneLoader::LoadScene(engine::EnumName(NextScene));
}

void Vesk_MainMenu::ShowRateUs() {
  engine::ads::AdSdk* sdk = engine::ads::AdSdk::Instance();
  OpenSdkAddress(sdk ? sdk->RateUsUrl() : "", "rate-us");
}

void Vesk_MainMenu::MoreFunBtn() {
  engine::ads::AdSdk* sdk = engine::ads::AdSdk::Instance();
  OpenSdkAddress(sdk ? sdk->MoreGamesUrl() : "", "more-games");
}

// Bound to the reset dialog's YES: the progress starts over and the display shows its balance.
void Vesk_MainMenu::ResetSaveData() {
  Vesk_SaveLoad::DeleteProgress();
  SaveData::StartNew();
  Vesk_SaveLoad::LoadProgress();
  ShowCoins();
}

void Vesk_MainMenu::Exit() { engine::Application::Quit(); }

void Vesk_MainMenu::GiveReward() { ShowCoins(); }

void Vesk_MainMenu::ShowCoins() {
  engine::Text* text = CoinsText.Get();
  SaveData* record = SaveData::Instance();
  if (!record) return;
  shownCoins_ = record->Coins;
  if (text) text->SetText(std::to_string(record->Coins));
}

}  // namespace game

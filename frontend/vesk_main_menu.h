#pragma once
// The main menu: the coin balance, the menu's interstitial and banner, and the menu buttons:
// play, help, rate us, more games, reset progress (after its confirmation dialog), exit. The
// coin display follows every change of the balance (rewards, store purchases, a reset). The back
// key (Escape on the desktop) opens the exit dialog.
#include "core/scenes.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/text.h"

namespace game {

class Vesk_MainMenu : public engine::Behaviour {
  ENGINE_TYPE(Vesk_MainMenu, engine::Behaviour)
 public:
  Scenes NextScene = Scenes::PlayerSelection;
  engine::Ref<engine::GameObject> HelpScreen;    // hidden at start
  engine::Ref<engine::GameObject> ExitDialogue;  // hidden at start
  engine::Ref<engine::GameObject> ResetDialogue;  // asks before a reset; hidden at start
  int SequenceID = 0;
  engine::Ref<engine::Text> CoinsText;

  void InitializeGame();
  void InitializeUI();
  void ShowAds(int id);

  // Buttons.
  void PlayBtn();
  void ShowRateUs();
  void MoreFunBtn();
  void ResetSaveData();
  void Exit();
  void GiveReward();

  static void Describe(engine::TypeBuilder<Vesk_MainMenu>& t);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowCoins();

  int shownCoins_ = -1;  // the balance the display shows; -1 before the first
};

}  // namespace game

#pragma once
// The player selection scene: the roster reconciled with the saved lock states at every entry,
// browsed one character at a time with its speed, handling and acceleration bars; locked
// characters bought with coins; the shown character confirmed, and the next scene loaded
// behind the loading screen.
#include <memory>
#include <vector>

#include "core/scenes.h"
#include "frontend/player_selection_records.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_registry.h"

namespace game {

class Vesk_PlayerSelection : public engine::Behaviour {
  ENGINE_TYPE(Vesk_PlayerSelection, engine::Behaviour)
 public:
  // Set with the scene content, in this order.
  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::LevelSelection;
  Selection_Elements Selection_UI;
  std::vector<PlayerAttributes> Players;
  int SequenceID = 0;
  bool LoadingSequence = false;
  int LoadingSequenceID = 0;
  engine::Ref<engine::GameObject> NotEnoughCoins;  // shown for 3 seconds when coins are short
  engine::Ref<engine::Text> Coins_Text;

  void InitializeGame();
  void CheckSaveDataPlayers();
  void GetPlayerInfo();
  void Previous();
  void Next();
  void PlayLevel();
  void BackBtn();
  void ShowAds(int id, std::string_view SceneName);

  // The character shown, 0 at every entry into the scene.
  int Current() const { return current; }
  // The running load once the character is confirmed, or null.
  engine::AsyncLoad* Loading() const { return async.get(); }

  static void Describe(engine::TypeBuilder<Vesk_PlayerSelection>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  void OpenPurchaseDialog();
  void PurchaseWithCoins();
  engine::Routine ShowNotEnoughCoins();

  std::shared_ptr<engine::AsyncLoad> async;
  int current = 0;
  engine::RoutineHandle notEnoughCoins_;
};

}  // namespace game

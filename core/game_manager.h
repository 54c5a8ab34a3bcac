#pragma once
// The game state of the whole run: the level and character chosen in the menus, the outcome of
// the running level, its open objectives and the ad flags. It survives every scene change and is
// never saved. It is also the one way gameplay reports to the level controller.
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ILevelController;

class GameManager {
 public:
  // The one game state of the run, created with the initial values on first use.
  static GameManager& Instance();
  // Tests only: back to the initial values, as at the start of a run.
  static void ResetForTesting();

  static constexpr std::string_view kLoose = "Loose";

  // True once the progress record has been created and loaded in this run.
  bool Initialized = false;
  // Level to play, 1-based.
  int CurrentLevel = 1;
  // Character slot to play, 0-based.
  int CurrentPlayer = 1;
  // Empty while the level is played, "Loose" once it is lost.
  std::optional<std::string> GameStatus;
  // Objectives of the running level still to complete.
  int Objectives = 0;
  // 1 once a level was launched from a menu.
  int SessionStatus = 0;
  // True once a rewarded video from the offer wall was watched to the end: no more
  // interstitials and banners in this run.
  bool SessionAd = false;

  // Reports to the level controller found on the object tagged "GameController" at the moment
  // of the call. Without one, each of them logs a warning and changes nothing.
  void TaskComplete();
  void GameLoose(int reasonIndex);
  void SwitchPlayer(int index, bool active);
  void PauseTimer();
  void ResumeTimer();
  // The store calls it after a purchase; nothing to update.
  void UpdateInventory();

 private:
  static ILevelController* FindLevelController(std::string_view operation);
};

}  // namespace game

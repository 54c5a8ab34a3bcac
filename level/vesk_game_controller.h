#pragma once
// The level controller of the gameplay scene, on the object tagged "GameController". The scene
// holds every level; at start the controller keeps only the chosen one, places the chosen
// character, shows the first objective and starts the countdown of a timed level. While the
// level runs it ticks the countdown, advances the objectives the game state reports and decides
// between win and loss; it then shows the result dialog, unlocks the next level and leads on to
// the next level, a replay or the menu.
#include <string>
#include <vector>

#include "core/level_controller.h"
#include "core/scenes.h"
#include "level/game_dialogues.h"
#include "level/game_over.h"
#include "level/level_data.h"
#include "level/player_attributes.h"
#include "level/sfx_objects.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace game {

class Vesk_GameController : public engine::Behaviour, public ILevelController {
  ENGINE_TYPE(Vesk_GameController, engine::Behaviour)
 public:
  // Set with the scene content.
  Scenes PreviousScene = Scenes::MainMenu;  // loaded by MainMenu
  Scenes NextScene = Scenes::GamePlay;      // loaded by NextLevel
  std::vector<Player_Attributes> Players;  // character slots
  Game_Dialogues Game_Elements;
  SFX_Objects SFX_Elements;
  int PlayableLevels = 6;  // the level with this number is the final one
  std::vector<Level_Data> Levels;  // level n is entry n - 1
  bool ReasonBased = false;  // show a game-over reason on loss
  std::vector<GameOver> States;  // game-over reasons by reason index
  float GameWinDelay = 0;   // seconds before the level-complete dialog
  float GameLooseDelay = 0;  // seconds before the level-failed dialog
  int SequenceID = 0;  // ad placement of this scene

  // Run-time state.
  engine::Ref<engine::GameObject> PlayerMain;  // the active character; none until the first switch
  engine::Ref<engine::GameObject> AudioSource_Parent;  // the object named "SFXController"
  engine::Ref<engine::GameObject> FX_AudioSource;  // the sound-effects source made at start
  int minutes = 0;
  int seconds = 0;
  std::string time;  // last countdown text
  int currentLevel = 0;
  int currentPlayer = 0;
  int FinishCount = 0;  // objectives whose instruction has been shown; the current one is FinishCount - 1
  bool isTimerEnabled = false;
  bool TimerPaused = false;
  int StartLevel = 1;  // level the scene was started with (inspection only)
  int ObjectivesLeft = 0;  // mirror of the game state's open objectives (inspection only)
  float LevelTime = 0;  // remaining countdown seconds
  int reward = 0;  // amount of the last reward entry reported
  float TimePerct = 0;  // remaining-time percentage at the win

  // Level start.
  void InitializeLevel();
  void InitializeAudio(engine::GameObject* obj, const std::string& name);
  void SpawnPlayers();
  void ActivateLevel();
  static void SetPlayerPosition(engine::GameObject* Player, engine::GameObject* Position);
  // The navigation mesh of level n, baked beside the level's template when its content is made
  // (shiftbot --bake-navigation, which scripts/make-levels runs) and loaded when it starts.
  static std::string NavMeshFile(int level);

  // Character slots.
  void SwitchPlayer(int PlayerIndex, bool isActive) override;
  void ActivatePlayer(int PlayerIndex);
  void DeactivatePlayer(int PlayerIndex, bool isActive);
  void SwitchControls();

  // Objectives.
  void ActivateFinishPoint();
  void ShowInstruction();
  void OnLevelCheck(int reasonIndex) override;

  // Countdown.
  void GameTimer();
  void SetTimerPaused(bool paused) override { TimerPaused = paused; }

  // Outcome.
  engine::Routine OnLevelStatus();
  engine::Routine StartCountdown();
  void PutAwayPlayerControls();
  void SetGameOverReason(int reasonIndex);
  void DisableAudio();
  void GiveRewards();
  void CalculateRewardAmount(int index);
  // Adds coins to the progress record and saves it.
  void PayCoins(int amount);
  // Writes "+N", the coins the level paid since it started, into the complete dialogs.
  void ShowCoinsEarned();
  void UpdateLevel();
  void ShowAds(int id);
  // True once a win or a loss has been decided and its outcome routine started.
  bool OutcomeDecided() const { return outcomeDecided_; }

  // Buttons.
  void PauseGame();
  void ResumeGame();
  void RetryLevel();
  void NextLevel();
  void MainMenu();

  static void Describe(engine::TypeBuilder<Vesk_GameController>& t);
  // A timed level whose countdown was left unset runs out at once: reported with the content.
  void CheckContent(engine::FieldReader& problems) const;

 protected:
  void Start() override;

 private:
  // The running level, or null when the chosen level number has no entry.
  Level_Data* RunningLevel();

  bool outcomeDecided_ = false;
  int coinsAtStart_ = 0;  // the balance when the level started
};

}  // namespace game

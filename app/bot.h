#pragma once
// The bot (--bot): the game plays itself, level by level, from a fresh save. It acts only
// through what a player has: the on-screen sticks and buttons by their names and taps on the
// widgets it sees (the menus' buttons, the tutorial's OK, the result dialogs' NEXT). It reads
// the scene as a player reads the screen: where the forms, the finish points and the enemies
// are, and which panels are shown.
//
// The run, step by step:
//   0. Every frame, a full-screen ad on screen is closed first.
//   1. Through the menus: consent, main menu, player selection, level selection, the first
//      level chosen.
//   2. In each level the pilot (bot_pilot.h) plays until a result dialog shows.
//   3. One line per outcome; after a win, NEXT when the next chosen level follows, else back to
//      the menu and level selection; after a loss, RETRY (at most kTries tries in all).
//   4. When every chosen level is won or given up, the game quits; AllWon() gives the status.
//      A level may come again later in the list (--bot-rounds): it is picked from the menu.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bot_pilot.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

struct BotLevelResult {
  int level = 0;
  bool won = false;
  int tries = 0;
  long long frames = 0;    // frames from the level's start to its result
  double gameSeconds = 0;  // scaled time over the same frames
  double realSeconds = 0;
};

class Bot {
 public:
  static constexpr int kTries = 3;  // plays of one level before the bot gives up on it
  // A level not decided in this much game time is given up (the bot is stuck).
  static constexpr double kGiveUpSeconds = 600;

  // With `stopAfter`, the run ends that many game seconds into the first level (for a picture).
  explicit Bot(std::vector<int> levels, std::optional<double> stopAfter = std::nullopt);
  ~Bot();

  // The bot's input for the next frame: called between frames, as a device's input arrives.
  void Tick(engine::World& world);

  bool Done() const { return done_; }
  bool AllWon() const;
  bool StoppedEarly() const { return stoppedEarly_; }
  const std::vector<BotLevelResult>& Results() const { return results_; }

 private:
  enum class Phase { Menus, Playing, Result };

  void InMenus(engine::World& world);
  void InLevel(engine::World& world);
  void AfterResult(engine::World& world);
  void Report(engine::World& world, bool won);
  void Finish(engine::World& world);
  // Taps the widget at `path` if it is shown, at most once every few frames.
  bool Click(engine::World& world, const std::string& path);

  std::vector<int> levels_;  // the levels to win, in order
  size_t next_ = 0;          // index of the level being played
  Phase phase_ = Phase::Menus;
  int tries_ = 0;
  bool won_ = false;  // outcome of the last result
  bool done_ = false;
  std::optional<double> stopAfter_;
  bool stoppedEarly_ = false;
  bool levelPicked_ = false;  // the level's button tapped in level selection
  long long lastClick_ = -1000;
  long long startFrame_ = 0;
  double startTime_ = 0;
  std::chrono::steady_clock::time_point startReal_;
  std::unique_ptr<BotPilot> pilot_;
  std::vector<BotLevelResult> results_;
};

// Before the first scene: when the first level to play is beyond level 1, the fresh save gets
// the levels up to it unlocked, so that level selection offers it.
void PrepareBotSave(const std::vector<int>& levels);

}  // namespace app

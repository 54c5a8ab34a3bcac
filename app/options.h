#pragma once
// The command line of shiftbot.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<long long> frames;  // stop after this many frames
  std::string scene;                // start in this scene (empty: the first scene of the game)
  std::optional<unsigned long long> seed;
  std::string dataDir;
  std::string script;
  std::string record;  // --record FILE: what the player does, written as a scenario
  std::string screenshot;
  int windowWidth = 1280;  // --window WxH
  int windowHeight = 720;
  bool logTimes = false;
  bool logDebug = false;  // also the debug lines (details a frame may write again and again)
  int frameRate = 60;  // --frame-rate HZ: a headless frame is 1/HZ seconds
  bool bench = false;     // print where the run's time went when it ends
  bool uncapped = false;  // no vsync and no frame-rate cap in a window
  std::optional<int> level;  // the level the gameplay scene starts
  bool checkContent = false;
  bool bakeNavigation = false;  // write each level's navigation mesh beside it and exit
  bool checkCamera = false;  // --check-camera: the follow camera is checked every frame
  bool checkLayout = false;  // --check-layout
  bool help = false;
  bool windowAsked = false;  // --window was given
  // --bot: the game plays itself level by level (headless unless --window is given).
  bool bot = false;
  std::vector<int> botLevels;  // --bot-levels 1,2 (empty: every level)
  int botRounds = 1;           // --bot-rounds N: the levels played N times over
  // --bot-seconds S: the bot ends the run S seconds of game time into its first level.
  std::optional<double> botSeconds;
};

// Parses argv; on a bad command line returns nullopt and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* Usage();

}  // namespace app

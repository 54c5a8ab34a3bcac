/*
 * Turns the command line into an Options value, or into nothing plus an error text for the caller
 * to print. One pass goes over the arguments from left to right, and an option that takes a value
 * moves the index past it. Numbers are read strictly first and tested against their range second.
 * The first bad argument ends the parse, so a half-filled result is never handed back. The rule
 * that ties several options together waits until the loop is over.
 */
#include "app/options.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {
// True only when the whole text is one number that fits T: "12" passes, while "12x", " 12", "+12"
// and an empty text fail. For "12x" out has already become 12 when the end test fails, so callers
// must look at the result before they use the number.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
// "1,2,5": whole numbers from 1 to 99, in any order, each once.
bool ParseLevelList(std::string_view text, std::vector<int>& levels) {
  levels.clear();
  while (true) {
    // For the last number find gives npos, and substr then takes all the text that is left.
    const size_t comma = text.find(',');
    int level = 0;
    // An empty piece is not a number, so "1,,2", "1," and an empty list are refused here.
    if (!ParseNumber(text.substr(0, comma), level) || level < 1 || level > 99) return false;
    for (int known : levels)
      if (known == level) return false;
    levels.push_back(level);
    // This must come before the cut below: npos + 1 wraps to 0, nothing would be removed, and the
    // last number would be read again as a duplicate.
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}
}  // namespace

// One string literal, valid for the whole run. The defaults in brackets, such as 60 and 1280x720,
// are plain text and have to be changed by hand along with the values they describe.
const char* Usage() {
  return "usage: shiftbot [options]\n"
         "  --headless         no window and no audio device; the log goes to standard error\n"
         "  --frames N         stop after N frames\n"
         "  --scene NAME       start in the scene NAME\n"
         "  --seed N           fix the random sequence (with --headless a run repeats exactly)\n"
         "  --data-dir DIR     keep progress and preferences in DIR (also SHIFTBOT_DATA_DIR)\n"
         "  --script FILE      replay the timed actions of a JSON scenario file\n"
         "  --record FILE      write what the player does (keys, buttons, mouse, pointer, at their\n"
         "                     game times) to FILE as a scenario that --script plays back\n"
         "  --log-times        start each log line with the frame number and the scaled time\n"
         "  --log-debug        also write the debug lines (details written frame after frame)\n"
         "  --frame-rate HZ    a headless run steps HZ frames per second of game time (60)\n"
         "  --screenshot FILE  write the last rendered frame to FILE (PNG)\n"
         "  --window WxH       open the window W pixels wide and H high (1280x720)\n"
         "  --check-content    load every content file (scenes, templates, settings, cross-promotion\n"
         "                     lists), report every problem, exit\n"
         "  --bake-navigation  write each level's navigation mesh beside the level, exit\n"
         "  --check-camera     check every frame of play that the camera stands a metre or more from\n"
         "                     the player, above the ground, in clear view; report the worst frame\n"
         "                     and exit 1 when a frame failed\n"
         "  --check-layout     check every screen's widgets at three screen sizes, report every fault, exit\n"
         "  --bot              the game plays itself level by level from a fresh save and prints one\n"
         "                     line per level; exits 0 when it won them all (headless unless --window)\n"
         "  --bot-levels LIST  the levels the bot plays, as 1,2 (default: all of them)\n"
         "  --bot-rounds N     the bot plays its levels N times over, from the menu each time (1)\n"
         "  --bot-seconds S    the bot ends the run S seconds of game time into its first level\n"
         "                     (with --screenshot: a picture of that moment)\n"
         "  --bench            at the end print the time to the first frame, frames per second\n"
         "                     and the frame's cost by phase (lines starting \"bench \")\n"
         "  --uncapped         in a window: vsync and the frame-rate cap off (for --bench)\n"
         "  --level N          the gameplay scene plays level N (only with --scene GamePlay)\n"
         "  --help             this text\n"
         "environment:\n"
         "  SHIFTBOT_CONTENT_DIR  the content folder to load (default: \"content\" beside the\n"
         "                        executable; a build falls back to its source tree's)\n"
         "  SHIFTBOT_DATA_DIR     the data folder, as --data-dir\n"
         "exit status:\n"
         "  0  the run ended as asked (the bot won every level; a check found nothing)\n"
         "  1  the bot lost a level, or a check (--check-content, --check-camera, --check-layout) failed\n"
         "  2  a wrong command line: an unknown option, a bad value, a level or scene that does not\n"
         "     exist, a scenario file that does not load\n"
         "  3  another copy of the game is running with the same data folder\n"
         "  4  no window could be opened\n"
         "  5  the content cannot be loaded (no project.json)\n"
         "  130, 143  stopped by Ctrl-C (SIGINT) or SIGTERM, after cleaning up\n"
         "A data folder that cannot be written does not stop the game: it plays with saves off and\n"
         "says so in the main menu.\n";
}

// Starts from the defaults of Options and overwrites what the arguments name. An option given
// twice keeps its last value: "--frames 10 --frames 20" stops after 20. The error text is set on
// every path that returns nullopt.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the next argument as the option's value, whatever it looks like, and moves i on so
    // that the loop does not read it as an option. On null the error is already set, and the
    // caller only has to return.
    auto value = [&](std::string_view name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--log-times") {
      o.logTimes = true;
    } else if (arg == "--log-debug") {
      o.logDebug = true;
    } else if (arg == "--check-content") {
      o.checkContent = true;
    } else if (arg == "--bake-navigation") {
      o.bakeNavigation = true;
    } else if (arg == "--check-camera") {
      o.checkCamera = true;
    } else if (arg == "--check-layout") {
      o.checkLayout = true;
    } else if (arg == "--bot") {
      o.bot = true;
    } else if (arg == "--bot-levels") {
      const char* v = value(arg);
      if (!v) return std::nullopt;
      if (!ParseLevelList(v, o.botLevels)) {
        error = "--bot-levels needs level numbers separated by commas, as 1,2, not " + std::string(v);
        return std::nullopt;
      }
      // A list of levels asks for the bot by itself, as the rounds and seconds options below do,
      // so --bot need not be given as well.
      o.bot = true;
    } else if (arg == "--bot-rounds") {
      const char* v = value(arg);
      if (!v) return std::nullopt;
      if (!ParseNumber(v, o.botRounds) || o.botRounds < 1 || o.botRounds > 1000) {
        error = "--bot-rounds needs a number of rounds from 1 to 1000, not " + std::string(v);
        return std::nullopt;
      }
      o.bot = true;
    } else if (arg == "--bot-seconds") {
      const char* v = value(arg);
      long long n = 0;
      if (!v) return std::nullopt;
      // Read as a whole number although it is stored as a double: "2.5" stops at the point and is
      // refused.
      if (!ParseNumber(v, n) || n < 0) {
        error = "--bot-seconds needs a whole number of seconds, not " + std::string(v);
        return std::nullopt;
      }
      o.botSeconds = static_cast<double>(n);
      o.bot = true;
    } else if (arg == "--bench") {
      o.bench = true;
    } else if (arg == "--uncapped") {
      o.uncapped = true;
    } else if (arg == "--level") {
      const char* v = value(arg);
      int n = 0;
      if (!v) return std::nullopt;
      // Only the lower bound is tested here. The upper one depends on the levels found in the
      // content, which main counts after the parse.
      if (!ParseNumber(v, n) || n < 1) {
        error = "--level needs a level number from 1, not " + std::string(v);
        return std::nullopt;
      }
      o.level = n;
    } else if (arg == "--help" || arg == "-h") {
      // The parse goes on after this, so a bad argument later on the line still gives its error
      // and not the help text.
      o.help = true;
    } else if (arg == "--frames") {
      const char* v = value(arg);
      long long n = 0;
      if (!v) return std::nullopt;
      // Zero is accepted and differs from leaving the option out: a headless run then plays no
      // frame, where an unset value would give the default length.
      if (!ParseNumber(v, n) || n < 0) {
        error = "--frames needs a whole number of frames, not " + std::string(v);
        return std::nullopt;
      }
      o.frames = n;
    } else if (arg == "--frame-rate") {
      const char* v = value(arg);
      if (!v) return std::nullopt;
      // A headless step lasts 1 / frameRate seconds, from 0.1 at 10 to 0.001 at 1000; the lower
      // bound also keeps zero out of that division.
      if (!ParseNumber(v, o.frameRate) || o.frameRate < 10 || o.frameRate > 1000) {
        error = "--frame-rate needs frames per second from 10 to 1000, not " + std::string(v);
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      const char* v = value(arg);
      unsigned long long n = 0;
      if (!v) return std::nullopt;
      // n is unsigned, and from_chars then takes no minus sign, so "-1" is refused rather than
      // wrapped to a huge seed.
      if (!ParseNumber(v, n)) {
        error = "--seed needs a whole number, not " + std::string(v);
        return std::nullopt;
      }
      o.seed = n;
    } else if (arg == "--scene") {
      const char* v = value(arg);
      if (!v) return std::nullopt;
      o.scene = v;
    } else if (arg == "--data-dir") {
      const char* v = value(arg);
      if (!v) return std::nullopt;
      // main reads an empty dataDir as "not given", so an empty text would be dropped silently if
      // it were let through.
      if (!*v) {
        error = "--data-dir needs a folder, not an empty text";
        return std::nullopt;
      }
      o.dataDir = v;
    } else if (arg == "--script") {
      const char* v = value(arg);
      if (!v) return std::nullopt;
      o.script = v;
    } else if (arg == "--record") {
      const char* v = value(arg);
      if (!v) return std::nullopt;
      // Refused for the same reason: with an empty name main would neither start recording nor
      // write a file.
      if (!*v) {
        error = "--record needs a file, not an empty text";
        return std::nullopt;
      }
      o.record = v;
    } else if (arg == "--screenshot") {
      const char* v = value(arg);
      if (!v) return std::nullopt;
      o.screenshot = v;
    } else if (arg == "--window") {
      const char* v = value(arg);
      if (!v) return std::nullopt;
      std::string_view text = v;
      const size_t x = text.find('x');
      int w = 0, h = 0;
      // The text is cut at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
      // "720x2", which is no number. Both limits are included, so 160x120 and 8192x8192 pass.
      if (x == std::string_view::npos || !ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h) ||
          w < 160 || h < 120 || w > 8192 || h > 8192) {
        error = "--window needs a size like 1280x720 (160x120 to 8192x8192), not " + std::string(v);
        return std::nullopt;
      }
      o.windowWidth = w;
      o.windowHeight = h;
      // Kept apart from the size, because asking for the default size must still count as asking:
      // a bot run stays headless unless this is set.
      o.windowAsked = true;
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  // The level is played in the gameplay scene; anywhere else it would be dropped without a word.
  if (o.level && (o.bot || o.scene != "GamePlay")) {
    // Tested after the loop because the order of options is free: in "--level 2 --scene GamePlay"
    // the scene is not known yet when the level is read.
    error = "--level needs --scene GamePlay" + std::string(o.bot ? " (the bot picks its levels with --bot-levels)" : "");
    return std::nullopt;
  }
  return o;
}

}  // namespace app

// shiftbot: the executable. Parses the command line, sets up the engine and runs the frame loop.
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "app/bot.h"
#include "app/bench_report.h"
#include "app/nav_bake.h"
#include "app/camera_check.h"
#include "app/layout_check.h"
#include "app/options.h"
#include "app/recording.h"
#include "core/game_manager.h"
#include "frontend/settings.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/desktop/desktop.h"
#include "platform/input/input_system.h"
#include "platform/scene/content.h"
#include "platform/scene/script_player.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"
#include "platform/storage/resources.h"

namespace {

// Exit statuses beyond 0-3 (see Usage()).
constexpr int kNoWindow = 4;
constexpr int kNoContent = 5;

// A headless run without --frames stops after this many frames, so it always ends.
constexpr long long kHeadlessDefaultFrames = 60 * 60;

std::string Stamp(const engine::World& world) {
  char buf[64];
  const engine::Clock& clock = world.clock();
  std::snprintf(buf, sizeof buf, "[frame %lld t=%.3f]", static_cast<long long>(clock.FrameCount()), clock.Time());
  return buf;
}

// The signal (SIGINT, SIGTERM) that asked the run to stop; 0 while none has. The run ends after
// the frame it is in, as if the player had quit, so that what it leaves behind is cleaned up.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void StopOnSignal(int signal) { g_stopSignal = signal; }

// A second Ctrl-C ends the program at once (the handler is reset by the first).
void StopOnSignals() {
  struct sigaction action {};
  action.sa_handler = StopOnSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int RunHeadless(engine::World& world, const app::Options& options, app::Bot* bot, app::BenchReport* bench,
                app::CameraCheck* cameraCheck) {
  // The bot runs until it has played its levels (it gives a level up after a while).
  const long long frames = options.frames.value_or(options.bot ? LLONG_MAX : kHeadlessDefaultFrames);
  const float frame = 1.0f / static_cast<float>(options.frameRate);
  long long played = 0;
  for (; played < frames && !engine::Application::QuitRequested() && !g_stopSignal; ++played) {
    if (bot) bot->Tick(world);
    world.Step(frame);
    if (cameraCheck) cameraCheck->AfterFrame(world);
    if (bench) bench->FrameDone();
  }
  if (!options.frames && !options.bot && played == frames)
    engine::Log::Info("headless run: stopped at the default of " + std::to_string(kHeadlessDefaultFrames) +
                      " frames (--frames N plays longer)");
  return 0;
}

int RunWindowed(engine::World& world, const app::Options& options, app::Bot* bot, app::BenchReport* bench,
                app::CameraCheck* cameraCheck) {
  engine::desktop::DesktopOptions desktop;
  desktop.beforeFrame = [bot](engine::World& w) {
    if (g_stopSignal) engine::Application::Quit();
    if (bot) bot->Tick(w);
  };
  desktop.uncapped = options.uncapped;
  desktop.onFrameShown = [bench, cameraCheck, &world] {
    if (cameraCheck) cameraCheck->AfterFrame(world);
    if (bench) bench->FrameDone();
  };
  desktop.frames = options.frames;
  desktop.screenshot = options.screenshot;
  desktop.window.width = options.windowWidth;
  desktop.window.height = options.windowHeight;
  return engine::desktop::Run(world, desktop) == 0 ? 0 : kNoWindow;
}

// How many levels the game has: the level templates Levels/Level1, Level2, ... as far as they go.
int LevelCount() {
  int count = 0;
  while (engine::Resources::LoadText("templates/Levels/Level" + std::to_string(count + 1) + ".json")) ++count;
  return count;
}

// The levels of the game, for a bot run that names none.
std::vector<int> AllLevels() {
  std::vector<int> levels;
  for (int level = 1; level <= LevelCount(); ++level) levels.push_back(level);
  return levels;
}

// A level on the command line that the game does not have is refused before anything starts:
// the bot would wait at the level selection for a button that is not there.
bool LevelsExist(const app::Options& options) {
  std::vector<std::pair<int, const char*>> asked;
  if (options.level) asked.emplace_back(*options.level, "--level");
  for (int level : options.botLevels) asked.emplace_back(level, "--bot-levels");
  if (asked.empty()) return true;
  const int count = LevelCount();
  for (const auto& [level, option] : asked) {
    if (level <= count) continue;
    std::fprintf(stderr, "shiftbot: there is no level %d (%s); the game has levels 1 to %d\n", level, option, count);
    return false;
  }
  return true;
}

// A bot run without --data-dir plays in a temporary data folder, removed when the run ends.
class BotDataFolder {
 public:
  explicit BotDataFolder(app::Options& options) {
    if (!options.bot || !options.dataDir.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "shiftbot-bot-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    options.dataDir = path_;
  }
  ~BotDataFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
  const auto started = app::BenchReport::Clock::now();
  std::string error;
  auto parsed = app::ParseOptions(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "shiftbot: %s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  app::Options& options = *parsed;
  if (options.help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }

  // Content comes from SHIFTBOT_CONTENT_DIR or the content folder beside the executable; a
  // build without one falls back to its source tree's content folder.
  if (!std::getenv("SHIFTBOT_CONTENT_DIR") && !std::filesystem::is_directory(engine::Resources::ContentFolder()))
    engine::Resources::SetContentFolder(SHIFTBOT_SOURCE_CONTENT_DIR);

  if (!LevelsExist(options)) return 2;

  if (options.checkContent) {
    int problems = engine::CheckAllContent();
    problems += app::CheckNavigation();
    std::fprintf(stderr, "content check: %d problem%s\n", problems, problems == 1 ? "" : "s");
    return problems == 0 ? 0 : 1;
  }
  if (options.checkLayout) return app::RunLayoutCheck() == 0 ? 0 : 1;

  if (options.bakeNavigation) return app::BakeNavigation();

  // The bot plays from a fresh save: a data folder of its own unless one is given.
  StopOnSignals();
  BotDataFolder botFolder(options);
  if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
  // A second copy on the same folder would save older progress over the first one's.
  switch (engine::DataFolder::ClaimForThisRun()) {
    case engine::DataFolder::Claim::Claimed:
      break;
    case engine::DataFolder::Claim::InUse:
      std::fprintf(stderr, "shiftbot: the game is already running with the data folder %s\n",
                   engine::DataFolder::Path().c_str());
      return 3;
    case engine::DataFolder::Claim::SavesOff:
      break;  // the game plays on without saving, and the main menu says so
  }
  if (options.seed) engine::Random::Seed(*options.seed);

  engine::World world;
  // The player's own controls over the content's defaults, and the sound, display and look
  // settings.
  engine::InputSystem::Of(world).LoadPlayerBindings();
  game::settings::ApplyAll(world);
  if (options.logTimes) engine::Log::SetStamp([&world] { return Stamp(world); });
  if (options.logDebug) engine::Log::SetDebug(true);

  // A window by default; --headless runs with no window and no audio device, in fixed steps.
  // The bot runs headless unless a window is asked for.
  const bool headless = options.headless || (options.bot && !options.windowAsked);
  engine::Application::SetHeadless(headless);
  if (headless && !options.screenshot.empty())
    engine::Log::Warning("--screenshot needs a window; a headless run draws nothing and writes no picture");

  if (!engine::Content::LoadProject(world)) return kNoContent;

  std::string scene = options.scene.empty() || options.bot ? engine::Content::FirstScene() : options.scene;
  if (!world.scenes().Has(scene)) {
    std::fprintf(stderr, "shiftbot: no scene named %s\n", scene.c_str());
    return 2;
  }

  if (!options.script.empty()) {
    auto& player = world.AddSystem<engine::ScriptPlayer>();
    if (!player.Load(options.script)) return 2;
  }

  std::unique_ptr<app::CameraCheck> cameraCheck;
  if (options.checkCamera) cameraCheck = std::make_unique<app::CameraCheck>();

  std::unique_ptr<app::Bot> bot;
  if (options.bot) {
    const std::vector<int> round = options.botLevels.empty() ? AllLevels() : options.botLevels;
    std::vector<int> levels;
    for (int i = 0; i < options.botRounds; ++i) levels.insert(levels.end(), round.begin(), round.end());
    app::PrepareBotSave(levels);
    bot = std::make_unique<app::Bot>(levels, options.botSeconds);
  }

  if (options.level) game::GameManager::Instance().CurrentLevel = *options.level;
  engine::Log::Info("shiftbot starting in scene " + scene + (headless ? " (headless)" : ""));
  world.scenes().LoadScene(scene);
  world.scenes().SwitchIfPending();

  if (!options.record.empty()) engine::InputSystem::Of(world).StartRecording();

  std::unique_ptr<app::BenchReport> bench;
  if (options.bench) bench = std::make_unique<app::BenchReport>(world, started);
  int status = headless ? RunHeadless(world, options, bot.get(), bench.get(), cameraCheck.get())
                        : RunWindowed(world, options, bot.get(), bench.get(), cameraCheck.get());
  if (bench) bench->Print();
  if (!options.record.empty() && !app::WriteRecording(world, options.record) && status == 0) status = 1;
  engine::Preferences::Save();
  engine::Log::Info("shiftbot stopped after " + std::to_string(world.clock().FrameCount()) + " frames");
  engine::Log::SetStamp(nullptr);
  if (bot && status == 0) status = bot->AllWon() || bot->StoppedEarly() ? 0 : 1;
  if (cameraCheck && !cameraCheck->Report() && status == 0) status = 1;
  if (g_stopSignal) {
    engine::Log::Info(std::string("shiftbot stopped by ") + (g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM"));
    status = 128 + g_stopSignal;
  }
  return status;
}

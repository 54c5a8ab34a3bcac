#include "app/bot.h"

#include <cstdio>

#include "core/save_data.h"
#include "core/vesk_save_load.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace app {
namespace {

constexpr long long kClickFrames = 10;  // frames between two taps, as a quick finger would
constexpr long long kRetapFrames = 120;  // a result dialog still up this long after its tap is tapped again

// What the menus show, by the names of their widgets.
constexpr const char* kConsentYes = "Canvas/Consent/Dialog/Yes";
constexpr const char* kPlay = "Canvas/Play";
constexpr const char* kLevelComplete = "Canvas/Level Complete";
constexpr const char* kFinalComplete = "Canvas/Final Complete";
constexpr const char* kLevelFailed = "Canvas/Level Failed";
// A full-screen ad over everything (in a window): closed as a player closes it.
constexpr const char* kCloseAd = "Ad Overlay/Full Screen Ad/Close";

std::string LevelRoot(int level) { return "Level " + std::to_string(level); }

}  // namespace

Bot::Bot(std::vector<int> levels, std::optional<double> stopAfter)
    : levels_(std::move(levels)), stopAfter_(stopAfter) {}
Bot::~Bot() = default;

bool Bot::AllWon() const {
  if (results_.size() != levels_.size()) return false;
  for (const BotLevelResult& r : results_)
    if (!r.won) return false;
  return true;
}

void Bot::Tick(engine::World& world) {
  if (done_) return;
  if (Click(world, kCloseAd)) return;
  switch (phase_) {
    case Phase::Menus:
      InMenus(world);
      break;
    case Phase::Playing:
      InLevel(world);
      break;
    case Phase::Result:
      AfterResult(world);
      break;
  }
}

bool Bot::Click(engine::World& world, const std::string& path) {
  const long long frame = world.clock().FrameCount();
  if (frame - lastClick_ < kClickFrames) return false;
  engine::GameObject* widget = world.Find(path);
  if (!widget || !engine::UiSystem::Of(world).TapWidget(*widget)) return false;
  lastClick_ = frame;
  return true;
}

void Bot::InMenus(engine::World& world) {
  const int level = levels_[next_];
  const std::string& scene = world.scenes().ActiveSceneName();
  if (scene == "Consent") {
    Click(world, kConsentYes);
  } else if (scene == "MainMenu" || scene == "PlayerSelection") {
    Click(world, kPlay);
  } else if (scene == "LevelSelection") {
    // The level's button, then PLAY.
    const std::string button = "Canvas/Levels/" + std::to_string(level);
    if (!levelPicked_) {
      levelPicked_ = Click(world, button);
    } else {
      Click(world, kPlay);
    }
  } else if (scene == "GamePlay") {
    // The level has started once its content is there and no result dialog is left over.
    const bool dialog = world.Find(kLevelComplete) || world.Find(kFinalComplete) || world.Find(kLevelFailed);
    const bool fresh = world.clock().FrameCount() - lastClick_ > kClickFrames && !dialog;
    if (dialog && world.clock().FrameCount() - lastClick_ > kRetapFrames) {
      // The tap on the dialog did not take (something lay over it): back to the dialog.
      phase_ = Phase::Result;
      return;
    }
    if (fresh && world.Find(LevelRoot(level))) {
      phase_ = Phase::Playing;
      levelPicked_ = false;
      ++tries_;
      startFrame_ = world.clock().FrameCount();
      startTime_ = world.clock().Time();
      startReal_ = std::chrono::steady_clock::now();
      pilot_ = std::make_unique<BotPilot>(level);
    } else if (fresh && world.Find(kPlay) == nullptr && world.clock().FrameCount() - lastClick_ > 120) {
      // Another level is running: leave it through the pause-free way a player has, the menu.
      for (int other = 1; other <= 99; ++other)
        if (other != level && world.Find(LevelRoot(other))) {
          engine::Log::Warning("bot: level " + std::to_string(other) + " is running instead of level " +
                               std::to_string(level));
          Finish(world);
          return;
        }
    }
  }
}

void Bot::InLevel(engine::World& world) {
  const bool won = world.Find(kLevelComplete) || world.Find(kFinalComplete);
  const bool lost = world.Find(kLevelFailed) != nullptr;
  if (won || lost) {
    pilot_->Release(world);
    Report(world, won);
    return;
  }
  if (stopAfter_ && world.clock().Time() - startTime_ >= *stopAfter_) {
    engine::Log::Info("bot: stopped " + std::to_string(static_cast<int>(*stopAfter_)) + " s into level " +
                      std::to_string(levels_[next_]));
    stoppedEarly_ = true;
    done_ = true;
    engine::Application::Quit();
    return;
  }
  if (world.clock().Time() - startTime_ > kGiveUpSeconds) {
    pilot_->Release(world);
    engine::Log::Warning("bot: level " + std::to_string(levels_[next_]) + " not decided after " +
                         std::to_string(static_cast<int>(kGiveUpSeconds)) + " s; giving up");
    tries_ = kTries;
    Report(world, false);
    return;
  }
  pilot_->Step(world);
}

void Bot::Report(engine::World& world, bool won) {
  BotLevelResult r;
  r.level = levels_[next_];
  r.won = won;
  r.tries = tries_;
  r.frames = world.clock().FrameCount() - startFrame_;
  r.gameSeconds = world.clock().Time() - startTime_;
  r.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startReal_).count();
  std::printf("bot: level %d %s in %lld frames, %.1f s of game time, %.1f s real (try %d)\n", r.level,
              won ? "won" : "lost", r.frames, r.gameSeconds, r.realSeconds, r.tries);
  std::fflush(stdout);
  won_ = won;
  if (won || tries_ >= kTries) {
    results_.push_back(r);
    ++next_;
    tries_ = 0;
  }
  phase_ = Phase::Result;
}

void Bot::AfterResult(engine::World& world) {
  if (!won_ && tries_ == 0) {
    // Given up: the levels after it stay locked. The run goes on with the next chosen level
    // that is open (one of a later round), from the menu, or ends here.
    const game::SaveData* progress = game::SaveData::Instance();
    while (next_ < levels_.size() && (!progress || levels_[next_] > progress->Level)) ++next_;
    if (next_ == levels_.size()) {
      Finish(world);
      return;
    }
    if (Click(world, std::string(kLevelFailed) + "/Menu")) phase_ = Phase::Menus;
    return;
  }
  if (won_ && next_ == levels_.size()) {
    Finish(world);
    return;
  }
  const int played = won_ ? levels_[next_ - 1] : levels_[next_];
  bool clicked = false;
  if (!won_) {
    clicked = Click(world, std::string(kLevelFailed) + "/Retry");
  } else if (levels_[next_] == played + 1) {
    clicked = Click(world, std::string(kLevelComplete) + "/Next");
  } else {
    // The last level's dialog has a menu button of its own.
    const char* dialog = world.Find(kFinalComplete) ? kFinalComplete : kLevelComplete;
    clicked = Click(world, std::string(dialog) + "/Menu");
  }
  if (clicked) phase_ = Phase::Menus;
}

void Bot::Finish(engine::World&) {
  int won = 0;
  for (const BotLevelResult& r : results_) won += r.won ? 1 : 0;
  std::printf("bot: %d of %zu levels won\n", won, levels_.size());
  std::fflush(stdout);
  done_ = true;
  engine::Application::Quit();
}

void PrepareBotSave(const std::vector<int>& levels) {
  if (levels.empty() || levels.front() <= 1) return;
  game::SaveData& progress = game::SaveData::StartNew();
  progress.Level = levels.front();
  game::Vesk_SaveLoad::SaveProgress();
  game::SaveData::ResetForTesting();
}

}  // namespace app

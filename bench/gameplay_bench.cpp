// The game itself, headless: the gameplay scene with a generated level of n enemies around the
// robot (the melee, shooting and roaming enemy templates the levels place, in turn), per frame
// and by frame phase; loading the gameplay scene and starting each of its six levels; and one
// save of the progress file against a raw atomic write with the same flushes.
//
// The generated level takes the place of level 3 (the arena): its sun, spawn and music, a wide
// ground, and the enemies on rings around the spawn. The robot cannot die here, so that every
// frame measured is one of play.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/save_data.h"
#include "core/vesk_save_load.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/run_state.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_system.h"
#include "platform/anim/anim_system.h"
#include "platform/scene/content.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/resources.h"
#include "player/handler.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kCrowdLevel = 3;
const char* const kEnemyKinds[] = {"EnemyMelee", "EnemyShooter", "EnemyWildLizard"};

std::string ReadContent(const std::string& relative) {
  std::ifstream in(Resources::ContentFolder() + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Level 3 with its fighters, columns and walls replaced by a ground wide enough for `enemies`
// on rings 4 units apart around the spawn, kinds in turn.
std::string CrowdLevel(int enemies) {
  nlohmann::json level = nlohmann::json::parse(ReadContent("templates/Levels/Level3.json"));
  nlohmann::json kept = nlohmann::json::array();
  std::vector<float> spawn = {0, 0, 0};
  for (const auto& child : level["children"]) {
    const std::string name = child.value("name", "");
    if (name == "Spawn") spawn = child.value("position", spawn);
    if (name == "Sun" || name == "Spawn" || name == "Music" || name == "Ground") kept.push_back(child);
  }
  int placed = 0;
  float farthest = 10;
  for (int ring = 1; placed < enemies; ++ring) {
    const float radius = 4.0f + 4.0f * static_cast<float>(ring);
    const int around = static_cast<int>(2 * 3.14159f * radius / 4.0f);
    for (int i = 0; i < around && placed < enemies; ++i, ++placed) {
      const float a = 2 * 3.14159f * static_cast<float>(i) / static_cast<float>(around);
      nlohmann::json enemy = {{"template", kEnemyKinds[placed % 3]},
                              {"name", "Enemy " + std::to_string(placed + 1)},
                              {"position", {spawn[0] + radius * std::cos(a), 0, spawn[2] + radius * std::sin(a)}}};
      kept.push_back(enemy);
    }
    farthest = radius;
  }
  // The ground: a square round the rings, its surface scaled with it.
  const float size = 2 * (farthest + 8);
  for (auto& child : kept) {
    if (child.value("name", "") != "Ground") continue;
    child["position"] = {spawn[0], -0.5, spawn[2]};
    for (auto& c : child["components"])
      if (c["type"] == "BoxCollider") c["fields"]["size"] = {size, 1, size};
    for (auto& part : child["children"]) part["scale"] = {size, 1, size};
  }
  level["children"] = kept;
  return level.dump();
}

// A temporary data folder for the run's progress, and the engine's and game's state reset
// between worlds as between runs.
struct RunFolder {
  std::string path;
  RunFolder() {
    char pattern[] = "/tmp/shiftbot-bench-XXXXXX";
    path = ::mkdtemp(pattern);
    DataFolder::SetOverride(path);
  }
  ~RunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The gameplay scene at `level`, optionally with the generated level in place of level 3, loaded
// and switched to (not yet stepped).
std::unique_ptr<World> LoadGamePlay(int level, int crowd = -1) {
  RunState::Reset();
  Application::SetHeadless(true);  // as the game's own headless runs
  Resources::SetContentFolder(SHIFTBOT_SOURCE_CONTENT_DIR);
  auto world = std::make_unique<World>();
  if (!Content::LoadProject(*world)) return nullptr;
  if (crowd >= 0) Content::TemplateFromText(*world, "Levels/Level3", CrowdLevel(crowd));
  game::GameManager::Instance().CurrentLevel = level;
  world->scenes().LoadScene("GamePlay");
  world->scenes().SwitchIfPending();
  return world;
}

void Immortal() {
  if (game::Handler* handler = game::Handler::Instance.Get()) {
    handler->MaxHealth = 1e9f;
    handler->CurrentHealth = 1e9f;
  }
}

void PerPhase(benchmark::State& state, const FrameProfile& profile, int enemies) {
  const double frames = static_cast<double>(std::max<int64_t>(1, profile.frames));
  auto ms = [&](double seconds) { return seconds / frames * 1e3; };
  state.counters["frame_ms"] = ms(profile.Total());
  state.counters["input_ms"] = ms(profile.Phase(FramePhase::Input));
  state.counters["physics_ms"] = ms(profile.Phase(FramePhase::Physics));
  state.counters["behaviours_ms"] = ms(profile.Phase(FramePhase::Starts) + profile.Phase(FramePhase::Update));
  state.counters["routines_calls_ms"] = ms(profile.Phase(FramePhase::RoutinesCalls));
  state.counters["navigation_ms"] = ms(profile.systemFrameStep[SystemSlot<NavSystem, EngineSystems>::value]);
  state.counters["animation_ms"] = ms(profile.systemFrameStep[SystemSlot<AnimSystem, EngineSystems>::value]);
  state.counters["other_systems_ms"] =
      ms(profile.Phase(FramePhase::SystemsFrame) - profile.systemFrameStep[SystemSlot<NavSystem, EngineSystems>::value] -
         profile.systemFrameStep[SystemSlot<AnimSystem, EngineSystems>::value]);
  state.counters["late_update_ms"] = ms(profile.Phase(FramePhase::LateUpdate));
  state.counters["end_frame_ms"] = ms(profile.Phase(FramePhase::EndFrame));
  state.counters["destroy_scenes_ms"] = ms(profile.Phase(FramePhase::Destroy) + profile.Phase(FramePhase::Scenes));
  if (enemies > 0) state.counters["per_enemy_us"] = ms(profile.Total()) * 1e3 / enemies;
}

// A frame of play with n enemies around the robot (n = 0: the scene without them).
void BM_GameplayFrame(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  RunFolder folder;
  const int enemies = static_cast<int>(state.range(0));
  std::unique_ptr<World> world = LoadGamePlay(kCrowdLevel, enemies);
  if (!world) {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  world->Step(kFrame);  // the level starts
  Immortal();
  world->Advance(2.0f);  // everyone awake, on the mesh and closing in
  FrameProfile profile;
  world->SetProfile(&profile);
  for (auto _ : state) world->Step(kFrame);
  world->SetProfile(nullptr);
  PerPhase(state, profile, enemies);
  state.counters["live_behaviours"] = static_cast<double>(world->LiveBehaviourCount());
  world.reset();
  RunState::Reset();
}
BENCHMARK(BM_GameplayFrame)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Iterations(300)->Unit(benchmark::kMicrosecond);

// Loading the gameplay scene with all six levels, up to its first frame.
void BM_GamePlaySceneLoad(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  RunFolder folder;
  for (auto _ : state) {
    std::unique_ptr<World> world = LoadGamePlay(1);
    benchmark::DoNotOptimize(world.get());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  RunState::Reset();
}
BENCHMARK(BM_GamePlaySceneLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

// The level start: the first frame of the loaded scene, which keeps the chosen level and
// destroys the five others, and the level's navigation mesh ready (a level without enemies gets
// it when the first path is asked for, a level with enemies in that first frame).
void BM_LevelStart(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  RunFolder folder;
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<World> world = LoadGamePlay(level);
    state.ResumeTiming();
    world->Step(kFrame);
    NavMeshHit hit;
    NavMesh::SamplePosition(Vector3(0), hit, 1);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  RunState::Reset();
}
BENCHMARK(BM_LevelStart)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Iterations(10);

// One save of the progress file against the same bytes written the same way by hand (a
// temporary file beside it, written, flushed, renamed over it, the folder flushed), both in each
// iteration so that they meet the same disk: flushes dominate and vary with it.
void RawAtomicWrite(const std::string& folder, const std::string& path, const std::string& text) {
  std::string temp = folder + "/.Raw.json.tmp-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::fsync(fd);
  ::close(fd);
  if (written) ::rename(temp.c_str(), path.c_str());
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
}

void BM_SaveProgressAgainstRawWrite(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  RunState::Reset();
  RunFolder folder;
  game::SaveData::StartNew();
  game::Vesk_SaveLoad::SaveProgress();
  std::ifstream in(game::Vesk_SaveLoad::GetSavePath());
  std::stringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  const std::string rawPath = folder.path + "/Raw.json";
  using Clock = std::chrono::steady_clock;
  double save = 0, raw = 0;
  auto timed = [](auto write) {
    const Clock::time_point start = Clock::now();
    write();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  bool saveFirst = true;  // which goes first takes turns, so that neither always follows the other's flushes
  for (auto _ : state) {
    auto saveOnce = [&] { save += timed([] { game::Vesk_SaveLoad::SaveProgress(); }); };
    auto rawOnce = [&] { raw += timed([&] { RawAtomicWrite(folder.path, rawPath, text); }); };
    if (saveFirst) {
      saveOnce();
      rawOnce();
    } else {
      rawOnce();
      saveOnce();
    }
    saveFirst = !saveFirst;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["save_us"] = save / n * 1e6;
  state.counters["raw_us"] = raw / n * 1e6;
  state.counters["save_over_raw"] = raw > 0 ? save / raw : 0;
  state.counters["bytes"] = static_cast<double>(text.size());
  RunState::Reset();
}
BENCHMARK(BM_SaveProgressAgainstRawWrite)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// gameplay_bench --write-crowd-level N FILE writes the generated level of N enemies as a level
// template (scripts/bench-gameplay plays it in a window); anything else runs the benchmarks.
int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--write-crowd-level") {
    Resources::SetContentFolder(SHIFTBOT_SOURCE_CONTENT_DIR);
    std::ofstream out(argv[3]);
    out << CrowdLevel(std::atoi(argv[2])) << "\n";
    return out ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

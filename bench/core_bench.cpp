// Frame cost of the engine core, per item at 100, 1,000 and 10,000: update dispatch, repeating
// calls falling due together, routines waiting and waking, destroying objects that still have
// routines and calls, and the world searches game code makes every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

using namespace engine;

namespace bench {

class Spinner : public Behaviour {
  ENGINE_TYPE(Spinner, Behaviour)
 public:
  float angle = 0;

 protected:
  void Update() override { angle += Time::DeltaTime(); }
};
ENGINE_REGISTER(Spinner);

class Waiter : public Behaviour {
  ENGINE_TYPE(Waiter, Behaviour)
 public:
  int wakes = 0;
  Routine Wait(float seconds) {
    for (;;) {
      co_await WaitForSeconds(seconds);
      ++wakes;
    }
  }
};
ENGINE_REGISTER(Waiter);

class Ticker : public Behaviour {
  ENGINE_TYPE(Ticker, Behaviour)
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
  static void Describe(TypeBuilder<Ticker>& t) { t.Operation("Tick", &Ticker::Tick); }
};
ENGINE_REGISTER(Ticker);

}  // namespace bench

namespace {

constexpr float kFrame = 1.0f / 60;

void PerItem(benchmark::State& state, int64_t items, const char* name) {
  state.SetItemsProcessed(state.iterations() * items);
  state.counters[name] = benchmark::Counter(static_cast<double>(items),
                                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond); }

void BM_UpdateDispatch(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.CreateObject("S")->AddComponent<bench::Spinner>();
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  PerItem(state, n, "per_behaviour");
}
BENCHMARK(BM_UpdateDispatch)->Apply(Sizes);

// Every behaviour repeats a call each frame: all of them fall due in the same frame.
void BM_RepeatingCallsDueTogether(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.CreateObject("T")->AddComponent<bench::Ticker>()->InvokeRepeating("Tick", kFrame, kFrame);
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  PerItem(state, n, "per_call");
}
BENCHMARK(BM_RepeatingCallsDueTogether)->Apply(Sizes);

// Routines that stay asleep, all on one host: what a frame costs for each waiting routine.
void BM_WaitingRoutines(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  auto* host = world.CreateObject("Host")->AddComponent<bench::Waiter>();
  for (int i = 0; i < n; ++i) host->StartRoutine(host->Wait(1e9f));
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  PerItem(state, n, "per_routine");
}
BENCHMARK(BM_WaitingRoutines)->Apply(Sizes);

// Routines waiting one second each, started spread over a second: every frame a sixtieth wake
// and wait again, the rest sleep. The cost per routine per frame.
void BM_RoutinesWaitingAndWaking(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  auto* host = world.CreateObject("Host")->AddComponent<bench::Waiter>();
  for (int frame = 0; frame < 60; ++frame) {
    for (int i = frame; i < n; i += 60) host->StartRoutine(host->Wait(1));
    world.Step(kFrame);
  }
  for (auto _ : state) world.Step(kFrame);
  PerItem(state, n, "per_routine");
}
BENCHMARK(BM_RoutinesWaitingAndWaking)->Apply(Sizes);

// Routines that wake every frame: the resume cost per routine.
void BM_ResumingRoutines(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  auto* host = world.CreateObject("Host")->AddComponent<bench::Waiter>();
  for (int i = 0; i < n; ++i) host->StartRoutine(host->Wait(0));
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  PerItem(state, n, "per_routine");
}
BENCHMARK(BM_ResumingRoutines)->Apply(Sizes);

// Objects with a waiting routine and a pending call, destroyed in one frame (as a level start
// destroys the last level's content), amid as many objects that stay.
// What a frame of the rest of the game passes through between one destroy and the next: more
// memory than the processor's caches hold, so the destroyed objects are no longer in them.
void EvictCaches() {
  static std::vector<unsigned char> through(64u << 20);
  for (size_t i = 0; i < through.size(); i += 64) through[i] += 1;
  benchmark::DoNotOptimize(through.data());
  benchmark::ClobberMemory();
}

// n objects, each with a routine and a call, destroyed in one frame among n that stay (with the
// same). Warm, the objects were made just before and, up to a size, are still in the caches;
// cold, the caches were emptied first, as a level that goes was last touched a frame ago: every
// size then pays the same memory cost per object, and what remains is the destroy's own work.
void DestroyObjects(benchmark::State& state, bool cold) {
  Log::SetEchoToStderr(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* stay = world.CreateObject("Stays")->AddComponent<bench::Waiter>();
    stay->StartRoutine(stay->Wait(1e9f));
    stay->Invoke("Missing", 1e9f);
  }
  std::vector<GameObject*> doomed;
  for (auto _ : state) {
    state.PauseTiming();
    doomed.clear();
    for (int i = 0; i < n; ++i) {
      GameObject* o = world.CreateObject("Goes");
      o->AddComponent<bench::Ticker>()->Invoke("Tick", 1e9f);
      auto* w = o->AddComponent<bench::Waiter>();
      w->StartRoutine(w->Wait(1e9f));
      doomed.push_back(o);
    }
    world.Step(kFrame);
    if (cold) EvictCaches();
    state.ResumeTiming();
    for (GameObject* o : doomed) world.Destroy(o);
    world.Step(kFrame);
  }
  PerItem(state, n, "per_object");
}

void BM_DestroyObjectsWithRoutinesAndCalls(benchmark::State& state) { DestroyObjects(state, false); }
BENCHMARK(BM_DestroyObjectsWithRoutinesAndCalls)->Apply(Sizes);

// A fixed count of runs: emptying the caches takes far longer than destroying 100 objects.
void BM_DestroyColdObjectsWithRoutinesAndCalls(benchmark::State& state) { DestroyObjects(state, true); }
BENCHMARK(BM_DestroyColdObjectsWithRoutinesAndCalls)->Apply(Sizes)->Iterations(200);

// World searches amid n objects: the one object with a tag, the main camera, the UI draw list
// of one canvas with a handful of images.
void Crowd(World& world, int n) {
  for (int i = 0; i < n; ++i) {
    GameObject* o = world.CreateObject("Thing");
    world.CreateObject("Part", o);
  }
}

void BM_FindWithTag(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  Crowd(world, n / 2);
  world.CreateObject("Player")->SetTag("Player");
  Crowd(world, n / 2);
  for (auto _ : state) benchmark::DoNotOptimize(world.FindWithTag("Player"));
  state.counters["objects"] = n;
}
BENCHMARK(BM_FindWithTag)->Apply(Sizes);

void BM_MainCamera(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  Crowd(world, n);
  GameObject* camera = world.CreateObject("Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  for (auto _ : state) benchmark::DoNotOptimize(Camera::Main(world));
  state.counters["objects"] = n;
}
BENCHMARK(BM_MainCamera)->Apply(Sizes);

void BM_UiDrawList(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  Crowd(world, n);
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  for (int i = 0; i < 8; ++i) {
    GameObject* image = world.CreateObject("Image", canvas);
    image->AddComponent<RectTransform>();
    image->AddComponent<Image>();
  }
  UiSystem& ui = UiSystem::Of(world);
  for (auto _ : state) benchmark::DoNotOptimize(ui.DrawList());
  state.counters["objects"] = n;
}
BENCHMARK(BM_UiDrawList)->Apply(Sizes);

}  // namespace

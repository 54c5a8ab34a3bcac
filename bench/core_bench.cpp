// Frame cost of the engine core: update dispatch per behaviour, and per waiting routine.
#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"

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

}  // namespace bench

static void BM_UpdateDispatch(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.CreateObject("S")->AddComponent<bench::Spinner>();
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Routines that stay asleep: the cost of checking each waiting routine every frame.
static void BM_WaitingRoutines(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  auto* host = world.CreateObject("Host")->AddComponent<bench::Waiter>();
  for (int i = 0; i < n; ++i) host->StartRoutine(host->Wait(1e9f));
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_routine"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Routines that wake every frame: the resume cost per routine.
static void BM_ResumingRoutines(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  const int n = static_cast<int>(state.range(0));
  auto* host = world.CreateObject("Host")->AddComponent<bench::Waiter>();
  for (int i = 0; i < n; ++i) host->StartRoutine(host->Wait(0));
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ResumingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

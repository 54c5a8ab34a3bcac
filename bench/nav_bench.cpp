// Navigation costs: a crowd of agents walking a level, updated once per frame.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

void Block(engine::World& world, Vector3 center, Vector3 size) {
  engine::GameObject* o = world.CreateObject("Block");
  o->transform().SetPosition(center);
  o->AddComponent<engine::BoxCollider>()->SetSize(size);
}

// A 100 x 100 level with a grid of pillars, agents wandering between random points.
void BM_CrowdFrame(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  engine::NavSystem& nav = engine::NavSystem::Of(world);
  Block(world, {0, -0.5f, 0}, {100, 1, 100});
  for (int x = -40; x <= 40; x += 10)
    for (int z = -40; z <= 40; z += 10) Block(world, {static_cast<float>(x) + 5, 1, static_cast<float>(z) + 5}, {2, 2, 2});
  if (!nav.Build()) state.SkipWithError("no navigation mesh");
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(-45, 45);
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* o = world.CreateObject("Agent");
    o->transform().SetPosition({coord(rng), 0, coord(rng)});
    agents.push_back(o->AddComponent<engine::NavMeshAgent>());
  }
  auto retarget = [&] {
    for (engine::NavMeshAgent* a : agents)
      if (!a->HasPath()) a->SetDestination({coord(rng), 0, coord(rng)});
  };
  retarget();
  for (int i = 0; i < 30; ++i) nav.OnFrameStep(world, kFrame);  // paths found, everyone walking
  for (auto _ : state) {
    retarget();
    nav.OnFrameStep(world, kFrame);
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_agent"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

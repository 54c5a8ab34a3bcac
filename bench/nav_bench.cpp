// Navigation costs: a crowd of agents walking a level, updated once per frame; and agents whose
// objects game code moves every frame (knocked back, carried), per agent at 100, 1,000 and 10,000
// beside the same moves in raw DetourCrowd.
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/core/log.h"
#include "platform/nav/detail/access.h"
#include "platform/nav/detail/nav_scene.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"

namespace {

using engine::Vector3;

// Times single frames of the navigation system over levels made of box colliders. Each benchmark
// builds its level and agents, runs at least one frame unmeasured, then measures one frame per
// iteration and hands the agent count to PerItem. BM_CrowdFrame steers its agents by destinations.
// The two moved-agent benchmarks share MovedAgentsLevel, so ground, mesh settings, start points
// and pushes match. The raw one borrows the mesh the engine built and steps its own dtCrowd on it,
// which leaves the engine's own work as the difference.
constexpr float kFrame = 1.0f / 60.0f;

// The rate counter is multiplied by the iterations, divided by the run time and then inverted, so
// it reads as seconds per item. With 500 items and 1,000 iterations in 2 s, the rate is 250,000
// per second and the counter shows 4 microseconds.
void PerItem(benchmark::State& state, int64_t items, const char* name) {
  state.SetItemsProcessed(state.iterations() * items);
  state.counters[name] = benchmark::Counter(static_cast<double>(items),
                                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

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
  // Nine steps each way give 81 pillars. The shift by 5 puts their centres at -35 to 45, and a
  // centre height of 1 stands them on the ground, whose top is at 0.
  for (int x = -40; x <= 40; x += 10)
    for (int z = -40; z <= 40; z += 10) Block(world, {static_cast<float>(x) + 5, 1, static_cast<float>(z) + 5}, {2, 2, 2});
  if (!nav.Build()) state.SkipWithError("no navigation mesh");
  // The fixed seed repeats the same starts and destinations from run to run, so timings stay
  // comparable.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(-45, 45);
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* o = world.CreateObject("Agent");
    o->transform().SetPosition({coord(rng), 0, coord(rng)});
    agents.push_back(o->AddComponent<engine::NavMeshAgent>());
  }
  // Only agents without a path draw a new point; the others keep walking to the one they have.
  auto retarget = [&] {
    for (engine::NavMeshAgent* a : agents)
      if (!a->HasPath()) a->SetDestination({coord(rng), 0, coord(rng)});
  };
  retarget();
  for (int i = 0; i < 30; ++i) nav.OnFrameStep(world, kFrame);  // paths found, everyone walking
  for (auto _ : state) {
    // New destinations are handed out inside the measured loop, so their cost is part of the
    // frame.
    retarget();
    nav.OnFrameStep(world, kFrame);
  }
  PerItem(state, count, "per_agent");
}
BENCHMARK(BM_CrowdFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// Open ground with 9 square metres for each agent, agents on a 3 m grid.
struct MovedAgentsLevel {
  engine::World world;
  // Bound to the world above, so world has to stay declared before it.
  engine::NavSystem& nav = engine::NavSystem::Of(world);
  std::vector<Vector3> starts;
  float half = 0;

  explicit MovedAgentsLevel(int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    // Half the grid's width plus a margin of 2. For 1,000 agents side is 32 and half is 50, while
    // the starts run from -48 to 45, so each agent begins on the ground.
    half = side * 1.5f + 2;
    Block(world, {0, -0.5f, 0}, {2 * half, 1, 2 * half});
    engine::NavMeshBuildSettings settings;
    settings.cellSize = 0.5f;
    nav.Build(settings);
    for (int i = 0; i < count; ++i)
      starts.push_back({(static_cast<float>(i % side) - side / 2.0f) * 3, 0, (static_cast<float>(i / side) - side / 2.0f) * 3});
  }
  // Each frame every agent is pushed a little, to and fro.
  static Vector3 Push(int frame, size_t i) { return {((frame + static_cast<int>(i)) % 2 ? 0.05f : -0.05f), 0, 0}; }
};

void Sizes(benchmark::internal::Benchmark* b) {
  // A fixed 200 iterations gives the engine and the raw crowd the same sequence of pushes.
  b->Arg(100)->Arg(1000)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);
}

void BM_NavMovedAgents(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const int count = static_cast<int>(state.range(0));
  MovedAgentsLevel level(count);
  if (!level.nav.IsBuilt()) state.SkipWithError("no navigation mesh");
  std::vector<engine::Transform*> moved;
  for (const Vector3& at : level.starts) {
    engine::GameObject* o = level.world.CreateObject("Agent");
    o->transform().SetPosition(at);
    o->AddComponent<engine::NavMeshAgent>();
    moved.push_back(&o->transform());
  }
  level.nav.OnFrameStep(level.world, kFrame);
  int frame = 0;
  for (auto _ : state) {
    // The push is added to where the last frame left the agent. Its sign flips each frame and
    // differs between neighbouring indices, so pushes cancel over two frames.
    for (size_t i = 0; i < moved.size(); ++i) moved[i]->SetPosition(moved[i]->Position() + MovedAgentsLevel::Push(frame, i));
    level.nav.OnFrameStep(level.world, kFrame);
    ++frame;
  }
  PerItem(state, count, "per_agent");
}
BENCHMARK(BM_NavMovedAgents)->Apply(Sizes);

// The same moves straight on a DetourCrowd over the same mesh: the agent starts over from the
// nearest point of the mesh, in its own slot.
void BM_RawDetourMovedAgents(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const int count = static_cast<int>(state.range(0));
  MovedAgentsLevel level(count);
  if (!level.nav.IsBuilt()) state.SkipWithError("no navigation mesh");
  const engine::nav_detail::NavMeshData& mesh = *engine::nav_detail::Access::Scene(level.nav).Mesh();
  dtCrowd* crowd = dtAllocCrowd();
  // Detour makes its grid cells three times the radius given here: 1 gives cells of 3, half of the
  // collisionQueryRange of 6 set below.
  crowd->init(count, 2 * 0.5f, mesh.Mesh());  // the engine's neighbour grid: cells of half the neighbour range
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  // Zeroed first, so the agents use avoidance set 0, the one changed above, and query filter 0,
  // the one used in the search below.
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2;
  params.maxAcceleration = 8;
  params.maxSpeed = 3.5f;
  params.collisionQueryRange = 6;
  params.pathOptimizationRange = 15;
  params.separationWeight = 2;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                       DT_CROWD_OPTIMIZE_TOPO;
  std::vector<Vector3> at = level.starts;
  // An empty crowd fills its slots in order, so agent i sits in slot i, which the measured loop
  // relies on. Passing &p.x needs x, y and z to lie next to each other.
  for (Vector3& p : at) crowd->addAgent(&p.x, &params);
  crowd->update(kFrame, nullptr);
  const float extents[3] = {1, 2, 1};
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      dtCrowdAgent& ag = *crowd->getEditableAgent(i);
      Vector3 wanted = Vector3(ag.npos[0], ag.npos[1], ag.npos[2]) + MovedAgentsLevel::Push(frame, static_cast<size_t>(i));
      dtPolyRef ref = 0;
      float nearest[3];
      crowd->getNavMeshQuery()->findNearestPoly(&wanted.x, extents, crowd->getFilter(0), &ref, nearest);
      // With no polygon in the search box, the agent keeps its old state for this frame.
      if (!ref) continue;
      // From here to targetState, the fields get what a newly added agent has. The old corridor,
      // wall segments and neighbours belong to the place it left, and without a target there is no
      // path to plan.
      ag.corridor.reset(ref, nearest);
      ag.boundary.reset();
      ag.partial = false;
      ag.topologyOptTime = 0;
      ag.targetReplanTime = 0;
      ag.nneis = 0;
      dtVset(ag.dvel, 0, 0, 0);
      dtVset(ag.nvel, 0, 0, 0);
      dtVset(ag.vel, 0, 0, 0);
      dtVcopy(ag.npos, nearest);
      ag.desiredSpeed = 0;
      ag.state = DT_CROWDAGENT_STATE_WALKING;
      ag.targetState = DT_CROWDAGENT_TARGET_NONE;
    }
    crowd->update(kFrame, nullptr);
    ++frame;
  }
  // The crowd only points at the mesh, so it goes while level still exists.
  dtFreeCrowd(crowd);
  PerItem(state, count, "per_agent");
}
BENCHMARK(BM_RawDetourMovedAgents)->Apply(Sizes);

}  // namespace

// A whole headless frame of a level with n stand-in enemies, per enemy at 10, 100 and 1,000.
// Each enemy is what a patrolling one is made of: a navigation agent wandering between points near
// its post, an animator whose walk state follows its speed, a kinematic body with a capsule the
// agent carries, a body mesh on a child object, a repeating think call and a routine that waits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>

#include "platform/anim/anim_graph.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"

using namespace engine;

namespace bench {

class StandInEnemy : public Behaviour {
  ENGINE_TYPE(StandInEnemy, Behaviour)
 public:
  float half = 10;   // the level's half width
  float reach = 5;   // how far from its post it patrols
  uint32_t seed = 1;
  static void Describe(TypeBuilder<StandInEnemy>& t) { t.Operation("Think", &StandInEnemy::Think); }

  void Think() {
    // A new patrol point near its post now and then (within `reach`, inside the level), so that
    // an enemy's walk costs the same in a small level as in a large one.
    if (!agent_ || agent_->HasPath()) return;
    seed = seed * 1664525u + 1013904223u;
    const float x = home_.x + (static_cast<float>(seed % 1000) / 500.0f - 1) * reach;
    seed = seed * 1664525u + 1013904223u;
    const float z = home_.z + (static_cast<float>(seed % 1000) / 500.0f - 1) * reach;
    agent_->SetDestination({std::clamp(x, -half, half), 0, std::clamp(z, -half, half)});
  }

  Routine Look() {
    for (;;) {
      co_await WaitForSeconds(0.75f);
      ++looks_;
    }
  }

 protected:
  void Start() override {
    home_ = transform().Position();
    agent_ = GetComponent<NavMeshAgent>();
    animator_ = GetComponent<Animator>();
    InvokeRepeating("Think", static_cast<float>(seed % 50) / 100.0f, 0.5f);
    StartRoutine(Look());
  }
  void Update() override {
    if (animator_ && agent_) animator_->SetFloat("Speed", agent_->Velocity().x * agent_->Velocity().x + agent_->Velocity().z * agent_->Velocity().z);
  }

 private:
  Vector3 home_{0};
  NavMeshAgent* agent_ = nullptr;
  Animator* animator_ = nullptr;
  int looks_ = 0;
};
ENGINE_REGISTER(StandInEnemy);

}  // namespace bench

namespace {

constexpr int kSquad = 10;
constexpr float kSquadSpacing = 30;

std::shared_ptr<const AnimGraph> WalkGraph() {
  auto graph = std::make_shared<AnimGraph>();
  graph->name = "StandIn";
  graph->parameters.push_back({"Speed", AnimParameterType::Float, 0});
  AnimLayer layer;
  layer.name = "Base";
  AnimState idle;
  idle.name = "Idle";
  idle.loop = true;
  AnimState walk;
  walk.name = "Walk";
  walk.loop = true;
  AnimTransition toWalk;
  toWalk.to = "Walk";
  toWalk.conditions.push_back({"Speed", ConditionMode::Greater, 0.1f});
  toWalk.duration = 0.2f;
  idle.transitions.push_back(toWalk);
  AnimTransition toIdle;
  toIdle.to = "Idle";
  toIdle.conditions.push_back({"Speed", ConditionMode::Less, 0.1f});
  toIdle.duration = 0.2f;
  walk.transitions.push_back(toIdle);
  layer.states = {idle, walk};
  graph->layers.push_back(layer);
  return graph;
}

void BM_FrameWithEnemies(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  const int count = static_cast<int>(state.range(0));
  World world;
  // The level: ground with room for each enemy, a camera over it, a sun.
  // The enemies stand in squads of ten round posts 30 units apart, so that each one meets as many
  // others at every n (and the crowd's work per enemy stays the same).
  const int squads = (count + kSquad - 1) / kSquad;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(squads))));
  const float half = static_cast<float>(side) * kSquadSpacing / 2 + 10;
  GameObject* ground = world.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({2 * half, 1, 2 * half});
  NavMeshBuildSettings settings;
  settings.cellSize = 0.5f;
  if (!NavSystem::Of(world).Build(settings)) state.SkipWithError("no navigation mesh");
  GameObject* camera = world.CreateObject("Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 30, -half});
  camera->transform().LookAt(Vector3(0));
  camera->AddComponent<Camera>();
  world.CreateObject("Sun")->AddComponent<Light>();
  std::shared_ptr<const AnimGraph> graph = WalkGraph();
  for (int i = 0; i < count; ++i) {
    GameObject* enemy = world.CreateObject("Enemy");
    const int squad = i / kSquad, place = i % kSquad;
    const float postX = (static_cast<float>(squad % side) + 0.5f) * kSquadSpacing - half + 10;
    const float postZ = (static_cast<float>(squad / side) + 0.5f) * kSquadSpacing - half + 10;
    enemy->transform().SetPosition({postX + (static_cast<float>(place % 4) - 1.5f) * 3, 0,
                                    postZ + (static_cast<float>(place / 4) - 1) * 3});
    enemy->AddComponent<NavMeshAgent>();
    enemy->AddComponent<Animator>()->SetGraph(graph);
    auto* capsule = enemy->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    enemy->AddComponent<RigidBody>()->SetKinematic(true);
    auto* brain = enemy->AddComponent<bench::StandInEnemy>();
    brain->half = half - 2;
    brain->seed = static_cast<uint32_t>(i + 1);
    GameObject* body = world.CreateObject("Body", enemy);
    body->transform().SetLocalPosition({0, 0.9f, 0});
    body->AddComponent<MeshRenderer>();
  }
  world.Advance(1.0f);  // everyone on the mesh and walking
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_enemy"] = benchmark::Counter(static_cast<double>(count),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// 300 frames; BENCH_ITERATIONS sets another number, for runs under a cache simulator.
BENCHMARK(BM_FrameWithEnemies)
    ->Arg(10)->Arg(100)->Arg(1000)
    ->Iterations(std::getenv("BENCH_ITERATIONS") ? std::max(1, std::atoi(std::getenv("BENCH_ITERATIONS"))) : 300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

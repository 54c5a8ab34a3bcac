// Physics costs: a step with many moving bodies, and many sphere overlaps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/world.h"

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;

void Ground(engine::World& world, float size) {
  engine::GameObject* ground = world.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({size, 1, size});
}

// Characters on a grid, 3 units apart, each driven every step as game code drives them.
std::vector<engine::RigidBody*> Walkers(engine::World& world, int count) {
  std::vector<engine::RigidBody*> bodies;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* o = world.CreateObject("Walker");
    o->transform().SetPosition({(i % side - side / 2) * 3.0f, 0, (i / side - side / 2) * 3.0f});
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    auto* body = o->AddComponent<engine::RigidBody>();
    body->SetFreezeRotation(true);
    bodies.push_back(body);
  }
  return bodies;
}

void BM_PhysicsStepMovingBodies(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  Ground(world, 400);
  std::vector<engine::RigidBody*> bodies = Walkers(world, count);
  for (int i = 0; i < 20; ++i) physics.OnPhysicsStep(world, kStep);  // settle on the ground
  int step = 0;
  for (auto _ : state) {
    // Each body walks in a small circle of its own phase.
    const float t = static_cast<float>(step++) * kStep;
    for (size_t i = 0; i < bodies.size(); ++i) {
      const float a = t + static_cast<float>(i);
      const Vector3 v = bodies[i]->Velocity();
      bodies[i]->SetVelocity({std::cos(a) * 2, v.y, std::sin(a) * 2});
    }
    physics.OnPhysicsStep(world, kStep);
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_body"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepMovingBodies)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere1000(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::World world;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  Ground(world, 400);
  Walkers(world, 1000);
  for (int i = 0; i < 20; ++i) physics.OnPhysicsStep(world, kStep);
  // Field-of-view searches: radius 6 around points spread over the crowd.
  std::vector<Vector3> centres;
  for (int i = 0; i < 1000; ++i) centres.push_back({(i % 31 - 15) * 3.1f, 1, (i / 31 - 15) * 3.1f});
  std::vector<engine::Collider*> found;
  size_t total = 0;
  for (auto _ : state) {
    for (const Vector3& c : centres) total += physics.OverlapSphere(c, 6, found, 1u << 0, engine::QueryTriggers::Ignore);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["per_query"] =
      benchmark::Counter(1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["found_per_query"] = static_cast<double>(total) / static_cast<double>(state.iterations() * 1000);
}
BENCHMARK(BM_OverlapSphere1000)->Unit(benchmark::kMillisecond);

}  // namespace

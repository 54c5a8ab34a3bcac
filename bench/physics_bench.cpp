// Physics costs per item at 100, 1,000 and 10,000, side by side with the same scene in raw
// Bullet: a level of static boxes with nothing moving, characters walking on the ground, and
// making those characters. Also many sphere overlaps.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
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

// Builds matching scenes twice, through the engine's World and through RawWorld, and times one
// physics step per loop pass, except where making the scene or querying it is what gets timed.
// Grid placement, the 0.02 s step, shape dimensions and warm-up step counts agree between the two
// sides, so a change to one benchmark has to be made in its Bullet twin or the comparison loses
// its meaning. Scene sizes come from the registration through state.range(0) or from constants,
// and PerItem turns the finished run into a time per item. The sphere overlaps have no Bullet
// twin.
constexpr float kStep = 0.02f;

// Call it after the timing loop, when state.iterations() holds the final count.
void PerItem(benchmark::State& state, int64_t items, const char* name) {
  state.SetItemsProcessed(state.iterations() * items);
  // The rate is items times iterations over elapsed time, and kInvert flips it into seconds per
  // item: 1,000 items in a 50 microsecond iteration show as 50 ns.
  state.counters[name] = benchmark::Counter(static_cast<double>(items),
                                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// BENCH_ITERATIONS fixes the number of steps measured, for runs under a cache simulator.
void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
  // atoi gives 0 for text that isn't a number, and the library needs a positive count, so the
  // floor is 1. The variable is read when the benchmarks register, before main runs.
  if (const char* n = std::getenv("BENCH_ITERATIONS")) b->Iterations(std::max(1, std::atoi(n)));
}

// Rounds up so that side x side holds the whole count: 1,000 has a root of about 31.6 and gets a
// side of 32, leaving the last row partly filled.
int Side(int count) { return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))); }
// Fills along x first, then z. The halving is integer division, so an even side reaches one cell
// further on the negative side: side 10 with spacing 2 runs from -10 to 8. A side of 0 would
// divide by zero; callers reach this only inside loops over a positive count.
Vector3 GridPoint(int i, int side, float spacing, float y) {
  return {static_cast<float>(i % side - side / 2) * spacing, y, static_cast<float>(i / side - side / 2) * spacing};
}

void Ground(engine::World& world, float size) {
  engine::GameObject* ground = world.CreateObject("Ground");
  // Half the box's height of 1 below zero, which puts the top face at y = 0, where the walkers'
  // feet start.
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({size, 1, size});
}

// Characters on a grid, 3 units apart, each driven every step as game code drives them.
std::vector<engine::RigidBody*> Walkers(engine::World& world, int count) {
  std::vector<engine::RigidBody*> bodies;
  const int side = Side(count);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* o = world.CreateObject("Walker");
    o->transform().SetPosition(GridPoint(i, side, 3, 0));
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    // Half the height of 1.8, so the capsule's lowest point is at the object's own origin.
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    auto* body = o->AddComponent<engine::RigidBody>();
    body->SetFreezeRotation(true);
    bodies.push_back(body);
  }
  return bodies;
}

// The same Bullet set-up as the engine's: a dynamics world whose static objects sit outside the
// active set and are boxed again only when moved, and whose moving boxes reach ahead of them.
struct RawWorld {
  // Declaration order matters here. The world takes pointers to the four members above it, and
  // destruction runs in reverse: bodies and statics go first, then the shapes they point to, then
  // the world.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  RawWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    broadphase.setVelocityPrediction(1);
  }
  // The world holds plain pointers, and its own destructor still visits the objects registered
  // with it. They are taken out here, before the member vectors free them.
  ~RawWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& s : statics) world.removeCollisionObject(s.get());
  }
  // The shape is borrowed, so one shape can serve many statics; the caller keeps it alive,
  // normally in shapes.
  void AddStatic(btCollisionShape* shape, Vector3 at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Set before the object is added, because adding computes its bounding box and a sleeping
    // object's box is not refreshed by later steps.
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    o->setActivationState(ISLAND_SLEEPING);
    // The mask admits only the default group, which dynamic bodies join, so statics form no pairs
    // with each other.
    world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
    statics.push_back(std::move(o));
  }
};

void BM_PhysicsStaticBoxes(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  const int side = Side(count);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* o = world.CreateObject("Crate");
    o->transform().SetPosition(GridPoint(i, side, 2, 0.5f));
    o->AddComponent<engine::BoxCollider>();
  }
  // An untimed step first, so that the work of taking in the new boxes stays out of the
  // steady-state figure.
  physics.OnPhysicsStep(world, kStep);
  for (auto _ : state) physics.OnPhysicsStep(world, kStep);
  PerItem(state, count, "per_box");
}
BENCHMARK(BM_PhysicsStaticBoxes)->Apply(Sizes);

void BM_RawBulletStaticBoxes(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  RawWorld raw;
  // Bullet takes half extents, so this is a box of side 1, shared by all the statics.
  raw.shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
  const int side = Side(count);
  for (int i = 0; i < count; ++i) raw.AddStatic(raw.shapes.back().get(), GridPoint(i, side, 2, 0.5f));
  // With 0 as the substep limit Bullet advances exactly once by the time given. Its default 1/60 s
  // substeps would fit 1.2 times into 0.02 s, so some calls would do twice the work of others.
  raw.world.stepSimulation(kStep, 0);
  for (auto _ : state) raw.world.stepSimulation(kStep, 0);
  PerItem(state, count, "per_box");
}
BENCHMARK(BM_RawBulletStaticBoxes)->Apply(Sizes);

void BM_PhysicsStepMovingBodies(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  // At 10,000 walkers the grid spans -150 to 147, which leaves room for their circles on ground
  // reaching 200 each way.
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
      // The angle grows by 1 radian per second at speed 2, giving a circle of radius 2. At step
      // 50, t is 1, so body 2 heads along angle 3. The vertical speed is passed through, leaving
      // falling and ground contact to the solver.
      bodies[i]->SetVelocity({std::cos(a) * 2, v.y, std::sin(a) * 2});
    }
    physics.OnPhysicsStep(world, kStep);
  }
  PerItem(state, count, "per_body");
}
BENCHMARK(BM_PhysicsStepMovingBodies)->Apply(Sizes);

void BM_RawBulletMovingBodies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  RawWorld raw;
  raw.shapes.push_back(std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200)));
  raw.AddStatic(raw.shapes.back().get(), {0, -0.5f, 0});
  // A body that may not turn is its capsule, centred on it.
  auto capsule = std::make_unique<btCapsuleShape>(0.3f, 1.2f);
  btVector3 inertia(0, 0, 0);
  capsule->calculateLocalInertia(1, inertia);
  const int side = Side(count);
  for (int i = 0; i < count; ++i) {
    const Vector3 at = GridPoint(i, side, 3, 0);
    // No motion state is given, so the body starts from m_startWorldTransform. The mass of 1
    // matches the one used for the inertia.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, capsule.get(), inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y + 0.9f, at.z));
    auto body = std::make_unique<btRigidBody>(info);
    body->setAngularFactor(btVector3(0, 0, 0));
    raw.world.addRigidBody(body.get());
    raw.bodies.push_back(std::move(body));
  }
  for (int i = 0; i < 20; ++i) raw.world.stepSimulation(kStep, 0);
  int step = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(step++) * kStep;
    for (size_t i = 0; i < raw.bodies.size(); ++i) {
      const float a = t + static_cast<float>(i);
      btRigidBody& b = *raw.bodies[i];
      b.setLinearVelocity(btVector3(std::cos(a) * 2, b.getLinearVelocity().y(), std::sin(a) * 2));
      // Setting a velocity does not wake a Bullet body; activate does, and it also restarts the
      // timer that leads to sleep.
      b.activate(true);
    }
    raw.world.stepSimulation(kStep, 0);
  }
  PerItem(state, count, "per_body");
  // The capsule is declared after raw and would be destroyed before it, while bodies still point
  // to it. Handing it to raw.shapes makes it outlive them.
  raw.shapes.push_back(std::move(capsule));
}
BENCHMARK(BM_RawBulletMovingBodies)->Apply(Sizes);

// Resting: 1,000 boxes asleep on 1,000 of 10,000 static crates, nothing moving; the engine's
// step against raw Bullet's in the same scene. Measured once every box has gone to sleep.
constexpr int kRestingBoxes = 1000, kRestingCrates = 10000, kSettleSteps = 400;

void BM_PhysicsRestingBoxes(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::World world;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  const int side = Side(kRestingCrates);
  for (int i = 0; i < kRestingCrates; ++i) {
    engine::GameObject* o = world.CreateObject("Crate");
    o->transform().SetPosition(GridPoint(i, side, 2, 0.5f));
    o->AddComponent<engine::BoxCollider>();
  }
  std::vector<engine::RigidBody*> boxes;
  for (int i = 0; i < kRestingBoxes; ++i) {
    engine::GameObject* o = world.CreateObject("Box");
    // Uses the crates' side, not one computed from the box count, so box i stands right above
    // crate i: crate tops are at y = 1, and a box centred at 1.5 just touches.
    o->transform().SetPosition(GridPoint(i, side, 2, 1.5f));
    o->AddComponent<engine::BoxCollider>();
    boxes.push_back(o->AddComponent<engine::RigidBody>());
  }
  // 400 steps are 8 simulated seconds, well over the 2 seconds of stillness Bullet asks for by
  // default before sleep.
  for (int i = 0; i < kSettleSteps; ++i) physics.OnPhysicsStep(world, kStep);
  for (auto _ : state) physics.OnPhysicsStep(world, kStep);
  // Divides by the 1,000 boxes alone; any cost of the 10,000 crates is counted in their share.
  PerItem(state, kRestingBoxes, "per_box");
  // A check on the measurement: anything above 0 means some boxes were still being simulated when
  // the run ended.
  state.counters["awake"] = static_cast<double>(std::count_if(boxes.begin(), boxes.end(), [](engine::RigidBody* b) { return !b->IsSleeping(); }));
}
BENCHMARK(BM_PhysicsRestingBoxes)->Unit(benchmark::kMicrosecond);

void BM_RawBulletRestingBoxes(benchmark::State& state) {
  RawWorld raw;
  raw.shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
  btCollisionShape* box = raw.shapes.back().get();
  const int side = Side(kRestingCrates);
  for (int i = 0; i < kRestingCrates; ++i) raw.AddStatic(box, GridPoint(i, side, 2, 0.5f));
  btVector3 inertia(0, 0, 0);
  box->calculateLocalInertia(1, inertia);
  for (int i = 0; i < kRestingBoxes; ++i) {
    const Vector3 at = GridPoint(i, side, 2, 1.5f);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, box, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
    auto body = std::make_unique<btRigidBody>(info);
    raw.world.addRigidBody(body.get());
    raw.bodies.push_back(std::move(body));
  }
  for (int i = 0; i < kSettleSteps; ++i) raw.world.stepSimulation(kStep, 0);
  for (auto _ : state) raw.world.stepSimulation(kStep, 0);
  PerItem(state, kRestingBoxes, "per_box");
  // isActive is also true for a body that merely wants to sleep, so 0 here means they have all
  // really gone to sleep.
  state.counters["awake"] = static_cast<double>(
      std::count_if(raw.bodies.begin(), raw.bodies.end(), [](const std::unique_ptr<btRigidBody>& b) { return b->isActive(); }));
}
BENCHMARK(BM_RawBulletRestingBoxes)->Unit(benchmark::kMicrosecond);

// A level start or a pool filling up: n walking bodies made in a world that holds them all,
// and the first step that pairs them with the ground. The world going away is not counted.
void BM_PhysicsAddBodies(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto world = std::make_unique<engine::World>();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(*world);
    Ground(*world, 400);
    Walkers(*world, count);
    physics.OnPhysicsStep(*world, kStep);
    state.PauseTiming();
    // Reset by hand inside the pause; left to the end of the scope, the destruction would run with
    // the clock on.
    world.reset();
    state.ResumeTiming();
  }
  PerItem(state, count, "per_body");
}
BENCHMARK(BM_PhysicsAddBodies)->Apply(Sizes);

void BM_RawBulletAddBodies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int side = Side(count);
  for (auto _ : state) {
    auto raw = std::make_unique<RawWorld>();
    raw->shapes.push_back(std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200)));
    raw->AddStatic(raw->shapes.back().get(), {0, -0.5f, 0});
    // Each body with its own shapes, as the engine's volumes have theirs.
    for (int i = 0; i < count; ++i) {
      auto capsule = std::make_unique<btCapsuleShape>(0.3f, 1.2f);
      btVector3 inertia(0, 0, 0);
      capsule->calculateLocalInertia(1, inertia);
      const Vector3 at = GridPoint(i, side, 3, 0);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, capsule.get(), inertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y + 0.9f, at.z));
      auto body = std::make_unique<btRigidBody>(info);
      body->setAngularFactor(btVector3(0, 0, 0));
      raw->world.addRigidBody(body.get());
      raw->bodies.push_back(std::move(body));
      // Moving the pointer leaves the shape at the same address, so the body's pointer to it stays
      // valid.
      raw->shapes.push_back(std::move(capsule));
    }
    raw->world.stepSimulation(kStep, 0);
    state.PauseTiming();
    raw.reset();
    state.ResumeTiming();
  }
  PerItem(state, count, "per_body");
}
BENCHMARK(BM_RawBulletAddBodies)->Apply(Sizes);

void BM_OverlapSphere1000(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::World world;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  Ground(world, 400);
  Walkers(world, 1000);
  for (int i = 0; i < 20; ++i) physics.OnPhysicsStep(world, kStep);
  // Field-of-view searches: radius 6 around points spread over the crowd.
  std::vector<Vector3> centres;
  // A spacing of 3.1 against the walkers' 3 shifts each centre differently from its nearest
  // walkers, so the queries don't all meet the same layout. Rows of 31 put x within 46.5 of zero,
  // while z runs from -46.5 to 52.7.
  for (int i = 0; i < 1000; ++i) centres.push_back({(i % 31 - 15) * 3.1f, 1, (i / 31 - 15) * 3.1f});
  std::vector<engine::Collider*> found;
  size_t total = 0;
  for (auto _ : state) {
    // No step runs between queries, so each pass searches the same scene. The result vector is
    // shared, which lets its storage be reused.
    for (const Vector3& c : centres) total += physics.OverlapSphere(c, 6, found, 1u << 0, engine::QueryTriggers::Ignore);
    benchmark::DoNotOptimize(total);
  }
  PerItem(state, 1000, "per_query");
  // The total covers all iterations, hence the division by both iterations and the 1,000 centres.
  // A shift in this number means the workload changed, not just its speed.
  state.counters["found_per_query"] = static_cast<double>(total) / static_cast<double>(state.iterations() * 1000);
}
BENCHMARK(BM_OverlapSphere1000)->Unit(benchmark::kMillisecond);

}  // namespace

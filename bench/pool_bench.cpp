// What the object pool saves: spawning and despawning a bullet-sized template, per object,
// against copying it with Instantiate and destroying it. Each round makes `n` objects, lets one
// frame pass (a destroyed object goes at the end of the frame) and takes them all back.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/packages/pool/object_pool.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

// A bullet as the robot fires it: a trigger sphere on a body, a mesh, a child for its trail.
GameObject* BulletTemplate(World& world) {
  GameObject* bullet = world.CreateTemplate("Bullet");
  auto* sphere = bullet->AddComponent<SphereCollider>();
  sphere->SetRadius(0.1f);
  sphere->SetTrigger(true);
  bullet->AddComponent<RigidBody>()->SetUseGravity(false);
  bullet->AddComponent<MeshRenderer>()->Mesh = PrimitiveMesh::Sphere;
  world.CreateObject("Trail", bullet)->AddComponent<MeshRenderer>();
  return bullet;
}

void BM_PoolSpawnDespawn(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  PhysicsWorld::Of(world);
  GameObject* bullet = BulletTemplate(world);
  auto* pool = world.CreateObject("Pools")->AddComponent<ObjectPool>();
  pool->PoolName = "VBullet";
  const int n = static_cast<int>(state.range(0));
  std::vector<GameObject*> out(n);
  for (int i = 0; i < n; ++i) out[i] = pool->Spawn(*bullet, {0, 1, float(i)}, {});
  for (GameObject* o : out) pool->Despawn(*o);  // the pool holds n copies from now on
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) out[i] = pool->Spawn(*bullet, {0, 1, float(i)}, {});
    world.Step(1.0f / 60);
    for (GameObject* o : out) pool->Despawn(*o);
    world.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PoolSpawnDespawn)->Arg(50);

void BM_InstantiateDestroy(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  PhysicsWorld::Of(world);
  GameObject* bullet = BulletTemplate(world);
  world.CreateObject("Pools");  // the same scene as above, without a pool
  const int n = static_cast<int>(state.range(0));
  std::vector<GameObject*> out(n);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) out[i] = world.Instantiate(*bullet, {0, 1, float(i)}, {});
    world.Step(1.0f / 60);
    for (GameObject* o : out) world.Destroy(o);
    world.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_InstantiateDestroy)->Arg(50);

// The two frames of a round with nothing to spawn: what both rounds above pay besides their
// objects (subtract it to compare the objects alone).
void BM_FramesAlone(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  World world;
  PhysicsWorld::Of(world);
  BulletTemplate(world);
  world.CreateObject("Pools");
  for (auto _ : state) {
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
  }
}
BENCHMARK(BM_FramesAlone);

}  // namespace

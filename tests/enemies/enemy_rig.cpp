/*
 * Gives enemy tests a current world that advances by fixed steps when they ask, and box colliders
 * to fill it.
 */
#include "tests/enemies/enemy_rig.h"

#include "platform/physics/physics.h"

namespace enemies_test {

EnemyRig::EnemyRig() {
  world.MakeCurrent();
  world.clock().SetFixedDeltaTime(kStep);
}

engine::BoxCollider* EnemyRig::Box(const std::string& name, Vector3 center, Vector3 size, int layer, bool trigger) {
  engine::GameObject* o = world.CreateObject(name);
  o->SetLayer(layer);
  o->transform().SetPosition(center);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  // Lets a query made before the next step find the box where it was just placed.
  engine::Physics::SyncTransforms();
  return box;
}

engine::GameObject* EnemyRig::Player(const std::string& name, Vector3 at) {
  return &Box(name, at, {0.5f, 0.5f, 0.5f}, kPlayerLayer)->gameObject();
}

void EnemyRig::Frames(int n) {
  for (int i = 0; i < n; ++i) world.Step(kStep);
}

// Rounds up to whole steps: 0.1 s takes 7 steps, or 0.109375 s. The tolerance absorbs float error
// in seconds.
void EnemyRig::Run(float seconds) {
  for (float passed = 0; passed < seconds - 1e-4f; passed += kStep) world.Step(kStep);
}

}  // namespace enemies_test

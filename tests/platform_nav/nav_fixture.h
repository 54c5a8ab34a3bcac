/*
 * Gives each navigation test its own world and the helpers to fill and step it. Tests place boxes
 * and agents, build the mesh through engine::NavMesh, then run frames and compare positions.
 */
#pragma once
// A world with static geometry to walk on and helpers for agents.
#include <gtest/gtest.h>

#include <string>

#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"

namespace shiftbot_test {

using engine::Vector3;

class NavTest : public ::testing::Test {
 protected:
  // Sixty steps make one second, so Frames(60 * 4) runs four.
  static constexpr float kFrame = 1.0f / 60.0f;

  engine::World world;
  engine::NavSystem& nav = engine::NavSystem::Of(world);

  engine::GameObject* Block(const std::string& name, Vector3 center, Vector3 size, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = world.CreateObject(name, parent);
    o->transform().SetPosition(center);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
  }
  // A floor of `size` x `size` whose top is at y = 0.
  engine::GameObject* Floor(Vector3 center = Vector3(0), float size = 20, engine::GameObject* parent = nullptr) {
    // The box is 1 high, so its centre goes down by half of that: a centre at y = 0 gives a box
    // from -1 to 0.
    return Block("Floor", center + Vector3(0, -0.5f, 0), {size, 1, size}, parent);
  }
  engine::NavMeshAgent* Agent(const std::string& name, Vector3 position) {
    engine::GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(position);
    return o->AddComponent<engine::NavMeshAgent>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // Height is ignored: (0, 5, 0) and (3, 1, 4) are 5 apart.
  static float Flat(Vector3 a, Vector3 b) { return glm::distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z)); }
};

}  // namespace shiftbot_test

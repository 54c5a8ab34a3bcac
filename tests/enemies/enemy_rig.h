#pragma once
// A small arena for the enemies: a world with physics and a stepped clock, and helpers that
// place box volumes (targets, walls) on chosen layers.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace enemies_test {

using engine::Vector3;

inline constexpr int kPlayerLayer = 10;
inline constexpr int kWallLayer = 12;
inline constexpr int kEnemyLayer = 11;

class EnemyRig : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 64;  // exact in binary, so tick times read exactly

  EnemyRig();
  engine::BoxCollider* Box(const std::string& name, Vector3 center, Vector3 size, int layer, bool trigger = false);
  // A small player-sized box standing at `at`.
  engine::GameObject* Player(const std::string& name, Vector3 at);
  void Frames(int n);
  void Run(float seconds);

  engine::World world;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  engine::LogCapture log;
};

}  // namespace enemies_test

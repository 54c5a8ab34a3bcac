#pragma once
// A small stand-in for the robot form: a capsule body on the ground layer's floor, an animator
// playing a tiny graph built in code (a "Grounded" state with a steady walk, "Airborne", and a
// "Stagger" state that has no way out), the motor, and the three buttons it shows and hides.
// Frames are one physics step each. A receiver records the damage messages that reach targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_graph.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/packages/pool/object_pool.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "player/tp_character.h"

namespace robot_test {

using engine::Vector3;

inline constexpr int kPlayerLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kGroundLayer = 10;
inline constexpr int kObstacleLayer = 12;
inline constexpr int kPlayerBulletLayer = 15;

// Takes "RecieveDamage" and writes "<object> <amount>".
class DamageRecorder : public engine::Component {
  ENGINE_TYPE(DamageRecorder, engine::Component)
 public:
  std::vector<std::string>* sink = nullptr;
  void RecieveDamage(float amount) {
    if (sink) sink->push_back(gameObject().Name() + " " + std::to_string(static_cast<int>(amount)));
  }
  static void Describe(engine::TypeBuilder<DamageRecorder>& t) { t.Operation("RecieveDamage", &DamageRecorder::RecieveDamage); }
};

// Calls the motor's Move every physics step with what the test set.
class MotorDriver : public engine::Behaviour {
  ENGINE_TYPE(MotorDriver, engine::Behaviour)
 public:
  Vector3 move{0};
  bool crouch = false;
  bool jump = false;  // one step only

 protected:
  void FixedUpdate() override {
    if (auto* motor = GetComponent<game::TPCharacter>()) motor->Move(move, crouch, jump);
    jump = false;
  }
};

std::shared_ptr<engine::AnimGraph> RobotGraph(float walkSpeed = 2);

class RobotRig : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  RobotRig();
  // The robot standing on the floor at `at`, facing +z; settled after a few steps.
  void BuildRobot(Vector3 at = {0, 0, 0}, bool settle = true);
  engine::BoxCollider* Box(const std::string& name, Vector3 center, Vector3 size, int layer, bool trigger = false);
  DamageRecorder* Target(const std::string& name, Vector3 center, int layer);
  void Frames(int n);
  float Yaw() const;  // degrees about up, -180..180

  engine::World world;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  engine::InputSystem& input = engine::InputSystem::Of(world);
  engine::LogCapture log;
  engine::ObjectPool* pool = nullptr;  // "VBullet"
  engine::GameObject* robot = nullptr;
  engine::RigidBody* body = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  engine::Animator* animator = nullptr;
  game::TPCharacter* motor = nullptr;
  engine::GameObject *kick = nullptr, *punch = nullptr, *zoom = nullptr;
  std::vector<std::string> damage;
};

}  // namespace robot_test

/*
 * Builds the small physics world in which the robot tests run. The constructor lays the floor and
 * registers the bullet pool, BuildRobot then adds a robot with its motor, and Frames advances
 * everything in fixed steps. The motor's inputs go through MotorDriver, while targets made by
 * Target append the damage they receive to one shared list. BuildRobot has to come before anything
 * that uses the robot pointers, and calling it again redirects them to the new robot without
 * removing the old one.
 */
#include "tests/player/robot_rig.h"

#include <cmath>

namespace robot_test {

ENGINE_REGISTER(DamageRecorder);
ENGINE_REGISTER(MotorDriver);

std::shared_ptr<engine::AnimGraph> RobotGraph(float walkSpeed) {
  auto graph = std::make_shared<engine::AnimGraph>();
  graph->name = "Robot";
  using P = engine::AnimParameterType;
  for (const char* f : {"Forward", "Turn", "Jump", "JumpLeg", "StrafeForward", "StrafeTurn"})
    graph->parameters.push_back({f, P::Float, 0});
  for (const char* b : {"Crouch", "Aim", "Shoot"}) graph->parameters.push_back({b, P::Bool, 0});
  // Starts as true; with false, the graph would leave Grounded for Airborne before the motor had
  // reported anything.
  graph->parameters.push_back({"OnGround", P::Bool, 1});
  graph->parameters.push_back({"Punch", P::Trigger, 0});
  graph->parameters.push_back({"Kick", P::Trigger, 0});
  engine::AnimLayer base;
  base.name = "Base Layer";
  base.entry = "Grounded";
  engine::AnimState grounded;
  grounded.name = "Grounded";
  grounded.loop = true;
  grounded.rootVelocity = {0, 0, walkSpeed};
  grounded.transitions.push_back({"Airborne", {{"OnGround", engine::ConditionMode::IfNot, 0}}});
  engine::AnimState airborne;
  airborne.name = "Airborne";
  airborne.loop = true;
  airborne.transitions.push_back({"Grounded", {{"OnGround", engine::ConditionMode::If, 0}}});
  // Without transitions the OnGround parameter cannot move the animator out of this state, so a
  // test that plays it stays there.
  engine::AnimState stagger;
  stagger.name = "Stagger";
  stagger.loop = true;
  base.states = {grounded, airborne, stagger};
  graph->layers.push_back(base);
  return graph;
}

RobotRig::RobotRig() {
  world.MakeCurrent();
  world.clock().SetFixedDeltaTime(kStep);
  // One unit thick and centered at -0.5, so its top lies at height 0, where robots are placed.
  Box("Floor", {0, -0.5f, 0}, {60, 1, 60}, kGroundLayer);
  engine::GameObject* pools = world.CreateObject("Pools");
  pools->SetActive(false);  // named before it wakes and registers
  pool = pools->AddComponent<engine::ObjectPool>();
  pool->PoolName = "VBullet";
  pools->SetActive(true);
}

engine::BoxCollider* RobotRig::Box(const std::string& name, Vector3 center, Vector3 size, int layer, bool trigger) {
  engine::GameObject* o = world.CreateObject(name);
  o->SetLayer(layer);
  o->transform().SetPosition(center);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return box;
}

DamageRecorder* RobotRig::Target(const std::string& name, Vector3 center, int layer) {
  auto* recorder = Box(name, center, {0.6f, 1.8f, 0.6f}, layer)->gameObject().AddComponent<DamageRecorder>();
  // All targets share this list, so its order is the order of hits across targets.
  recorder->sink = &damage;
  return recorder;
}

void RobotRig::BuildRobot(Vector3 at, bool settle) {
  robot = world.CreateObject("Robot");
  robot->SetLayer(kPlayerLayer);
  robot->transform().SetPosition(at);
  body = robot->AddComponent<engine::RigidBody>();
  capsule = robot->AddComponent<engine::CapsuleCollider>();
  capsule->SetHeight(1.8f);
  capsule->SetRadius(0.3f);
  // Half the height, which puts the capsule's bottom at the object's origin.
  capsule->SetCenter({0, 0.9f, 0});
  animator = robot->AddComponent<engine::Animator>();
  animator->SetGraph(RobotGraph());
  kick = world.CreateObject("Kick");
  punch = world.CreateObject("Punch");
  zoom = world.CreateObject("Zoom");
  motor = robot->AddComponent<game::TPCharacter>();
  // Only the floor's layer counts as ground, so boxes on the obstacle layer do not ground the
  // robot.
  motor->Mask.value = 1u << kGroundLayer;
  motor->m_GroundCheckDistance = 0.35f;
  motor->Kick = kick;
  motor->punch = punch;
  motor->Zoom = zoom;
  robot->AddComponent<MotorDriver>();
  // Lets the ground probe and the animator come to rest; tests that start in the air pass false.
  if (settle) Frames(5);
}

void RobotRig::Frames(int n) {
  for (int i = 0; i < n; ++i) world.Step(kStep);
}

// Facing +z gives 0 and facing +x gives 90, because x is passed as the first argument of atan2.
float RobotRig::Yaw() const {
  const Vector3 f = robot->transform().Forward();
  return std::atan2(f.x, f.z) * engine::math::kRad2Deg;
}

}  // namespace robot_test

// Rigid bodies under the simulation: falling, resting, forces, frozen axes, gravity.
#include "physics_fixture.h"
#include "platform/physics/constant_force.h"

namespace shiftbot_test {
namespace {

using engine::ForceMode;
using engine::RigidBodyConstraints;

class RigidBodyTest : public PhysicsTest {};

TEST_F(RigidBodyTest, AFallingBoxLandsOnTerrainAndRests) {
  for (const char* terrain : {"box", "mesh"}) {
    SCOPED_TRACE(terrain);
    engine::World local;
    engine::PhysicsWorld::Of(local);
    engine::GameObject* ground = local.CreateObject("Ground");
    if (std::string(terrain) == "box") {
      ground->transform().SetPosition({0, -0.5f, 0});
      ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    } else {
      ground->AddComponent<engine::MeshCollider>()->SetMesh({{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}},
                                                            {0, 1, 2, 0, 2, 3});
    }
    engine::GameObject* crate = local.CreateObject("Crate");
    crate->transform().SetPosition({0, 3, 0});
    crate->AddComponent<engine::BoxCollider>();
    auto* body = crate->AddComponent<engine::RigidBody>();

    local.Advance(0.5f, kStep);
    EXPECT_LT(crate->transform().Position().y, 2.5f) << "falls";
    local.Advance(3.0f, kStep);
    EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(body->Velocity()), 0.05f);
    // Flat on its face (a landing on a mesh may turn it a little about the vertical).
    EXPECT_LT(engine::math::Angle(crate->transform().Up(), Vector3(0, 1, 0)), 1.0f);
    EXPECT_LT(glm::length(Vector3(crate->transform().Position().x, 0, crate->transform().Position().z)), 0.5f);
  }
}

TEST_F(RigidBodyTest, ACharacterCapsuleWithFrozenRotationStandsOnTheGround) {
  Ground();
  engine::GameObject* robot = Object("Robot", {0, 2, 0});
  auto* capsule = robot->AddComponent<engine::CapsuleCollider>();
  capsule->SetCenter({0, 0.9f, 0});
  capsule->SetHeight(1.8f);
  capsule->SetRadius(0.3f);
  auto* body = Body(robot);
  body->SetFreezeRotation(true);
  // A sideways shove at the top would tip a free capsule over.
  body->AddForceAtPosition({0, 0, 3}, {0, 3.5f, 0}, ForceMode::Impulse);
  world.Advance(3.0f, kStep);
  EXPECT_NEAR(robot->transform().Position().y, 0.0f, 0.05f);
  EXPECT_TRUE(engine::math::Approximately(robot->transform().Rotation(), engine::math::Identity()));
}

TEST_F(RigidBodyTest, ForceModesChangeTheVelocityAsTheyShould) {
  struct Case {
    ForceMode mode;
    float expected;  // x velocity after one step, for (10, 0, 0) on a body of mass 2
  };
  const Case cases[] = {{ForceMode::Force, 10.0f / 2 * kStep},
                        {ForceMode::Acceleration, 10.0f * kStep},
                        {ForceMode::Impulse, 10.0f / 2},
                        {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    engine::GameObject* o = Object("Probe");
    o->AddComponent<engine::SphereCollider>();
    auto* body = Body(o);
    body->SetMass(2);
    body->SetUseGravity(false);
    body->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, c.expected, 1e-4f);
    // A continuous force lasts one step: the velocity stays.
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, c.expected, 1e-4f);
    world.Destroy(o);
    Steps(1);
  }
}

TEST_F(RigidBodyTest, VelocityMovesTheObjectAndIsKeptWhileInactive) {
  engine::GameObject* o = Object("Drone");
  o->AddComponent<engine::SphereCollider>();
  auto* body = Body(o);
  body->SetUseGravity(false);
  body->SetVelocity({2, 0, 0});
  world.Advance(1.0f, kStep);
  EXPECT_NEAR(o->transform().Position().x, 2.0f, 1e-3f);

  o->SetActive(false);
  EXPECT_FALSE(body->IsSimulated());
  EXPECT_EQ(body->Velocity(), Vector3(2, 0, 0));
  body->SetVelocity({0, 0, 0});  // what a pool does when it takes a bullet back
  o->SetActive(true);
  world.Advance(1.0f, kStep);
  EXPECT_NEAR(o->transform().Position().x, 2.0f, 1e-3f);
}

// A bullet taken from a pool again, placed and launched while inactive: on its return it
// carries its own volume and a child's, keeps the settings it was given while away and is
// stopped by the wall in its way, the same each time.
TEST_F(RigidBodyTest, ABodyTakenFromAPoolAgainCarriesItsVolumesAndKeepsItsSettings) {
  Box("Wall", {10, 0, 0}, {1, 4, 4});
  engine::GameObject* shot = Object("Shot", {0, 0, -20});
  shot->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
  engine::GameObject* fin = Object("Fin", {0, 0, -20}, shot);
  fin->transform().SetLocalPosition({0, 0.5f, 0});
  auto* finBox = fin->AddComponent<engine::BoxCollider>();
  finBox->SetSize({0.1f, 0.4f, 0.1f});
  auto* body = Body(shot);
  Listen(shot);
  Steps(2);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    shot->SetActive(false);
    shot->transform().SetPosition({0, 0, 0});
    body->SetUseGravity(false);
    body->SetMass(0.5f + round);
    body->SetVelocity({5, 0, 0});
    shot->SetActive(true);
    EXPECT_EQ(finBox->AttachedRigidBody(), body);
    Steps(10);  // 0.2 s at 5 m/s
    EXPECT_NEAR(shot->transform().Position().x, 1.0f, 0.05f);
    EXPECT_NEAR(fin->transform().Position().y, 0.5f, 1e-3f) << "the fin rides on the shot";
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({1, 3, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, finBox);
    EXPECT_FLOAT_EQ(body->Mass(), 0.5f + round);
    float farthest = 0;
    for (int i = 0; i < 150; ++i) {
      Steps(1);
      farthest = std::max(farthest, shot->transform().Position().x);
    }
    EXPECT_NEAR(farthest, 9.25f, 0.1f) << "stopped at the wall";
    const std::vector<std::string> heard = TakeContacts();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "Shot hit Wall");
  }
}

TEST_F(RigidBodyTest, FrozenAxesDoNotMoveOrTurn) {
  engine::GameObject* o = Object("Crate", {0, 5, 0});
  o->AddComponent<engine::BoxCollider>();
  auto* body = Body(o);
  body->SetConstraints(RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezeRotation);
  body->AddTorque({0, 30, 0}, ForceMode::Impulse);
  body->AddForce({3, 0, 0}, ForceMode::VelocityChange);
  world.Advance(1.0f, kStep);
  EXPECT_NEAR(o->transform().Position().y, 5.0f, 1e-4f) << "gravity cannot pull along a frozen axis";
  EXPECT_NEAR(o->transform().Position().x, 3.0f, 1e-2f) << "free axes still move";
  EXPECT_TRUE(engine::math::Approximately(o->transform().Rotation(), engine::math::Identity()));

  body->SetFreezeRotation(false);
  body->AddTorque({0, 30, 0}, ForceMode::Impulse);
  Steps(5);
  EXPECT_GT(engine::math::Angle(o->transform().Rotation(), engine::math::Identity()), 1.0f);
}

// A body of one volume set off its object's origin (a character's capsule, a car's box): where
// its object is, after each way code places or moves it and while its turning is frozen and
// freed, and the point it turns about (its object's origin, as the car's wheels expect).
TEST_F(RigidBodyTest, AOneVolumeBodyKeepsItsObjectWhereCodePutsItAndTurnsAboutItsOrigin) {
  struct Case {
    const char* name;
    Vector3 centre;
    bool frozen;
  } cases[] = {
      {"frozen, centre raised", {0, 0.9f, 0}, true},
      {"free, centre raised", {0, 0.9f, 0}, false},
      {"free, centre on the origin", {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World local;
    engine::PhysicsWorld::Of(local);
    engine::GameObject* o = local.CreateObject("Walker");
    o->transform().SetPosition({1, 2, 3});
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter(c.centre);
    auto* body = o->AddComponent<engine::RigidBody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(c.frozen);
    auto expectAt = [&](Vector3 at, const char* after) {
      EXPECT_LT(glm::length(o->transform().Position() - at), 1e-4f) << after;
      EXPECT_LT(glm::length(body->Position() - at), 1e-4f) << after;
    };
    local.Step(kStep);
    expectAt({1, 2, 3}, "the first step");
    body->SetPosition({4, 0, 0});
    local.Step(kStep);
    expectAt({4, 0, 0}, "SetPosition");
    o->transform().SetPosition({5, 0, 0});
    local.Step(kStep);
    expectAt({5, 0, 0}, "the object moved by code");
    body->SetFreezeRotation(!c.frozen);
    local.Step(kStep);
    expectAt({5, 0, 0}, "turning frozen or freed");
    body->SetFreezeRotation(c.frozen);
    body->SetVelocity({0, 0, 1});
    local.Advance(1.0f, kStep);
    expectAt({5, 0, 1}, "a second at 1 m/s");
    body->SetVelocity(Vector3(0));
    body->SetKinematic(true);
    body->MovePosition({6, 1, 1});
    local.Step(kStep);
    expectAt({6, 1, 1}, "MovePosition");
    body->SetKinematic(false);
    if (c.frozen) continue;
    // Turning half a circle about the forward axis leaves the origin where it was.
    body->SetVelocity(Vector3(0));
    body->SetAngularVelocity({0, 0, 3.14159265f});
    local.Advance(1.0f, kStep);
    EXPECT_GT(engine::math::Angle(o->transform().Up(), Vector3(0, 1, 0)), 150.0f);
    EXPECT_LT(glm::length(o->transform().Position() - Vector3(6, 1, 1)), 1e-3f);
  }
}

TEST_F(RigidBodyTest, KinematicBodiesIgnoreGravityAndForces) {
  engine::GameObject* o = Object("Platform", {0, 5, 0});
  o->AddComponent<engine::BoxCollider>();
  auto* body = Body(o, true);
  body->AddForce({0, 100, 0}, ForceMode::Impulse);
  world.Advance(1.0f, kStep);
  EXPECT_EQ(o->transform().Position(), Vector3(0, 5, 0));

  body->SetKinematic(false);
  world.Advance(0.5f, kStep);
  EXPECT_LT(o->transform().Position().y, 4.0f) << "falls once dynamic";
}

TEST_F(RigidBodyTest, GravityCanBeSwitchedOffPerBodyAndChangedForTheWorld) {
  engine::GameObject* a = Object("Floating", {0, 5, 0});
  a->AddComponent<engine::SphereCollider>();
  Body(a)->SetUseGravity(false);
  engine::GameObject* b = Object("Falling", {3, 5, 0});
  b->AddComponent<engine::SphereCollider>();
  Body(b);
  engine::Physics::SetGravity({0, -20, 0});
  EXPECT_EQ(engine::Physics::Gravity(), Vector3(0, -20, 0));
  world.Advance(0.5f, kStep);
  EXPECT_EQ(a->transform().Position(), Vector3(0, 5, 0));
  // Half a second at 20 units/s²: about 2.5 down (the integrator lands slightly further).
  EXPECT_NEAR(b->transform().Position().y, 5 - 2.5f, 0.15f);
}

}  // namespace
}  // namespace shiftbot_test

namespace shiftbot_test {
namespace {

// A constant force pushes every step, in world axes and in the object's own; switched off, or on
// a kinematic body, it does nothing.
TEST_F(RigidBodyTest, AConstantForcePushesEveryStepWhileItIsOn) {
  struct Case {
    const char* name;
    Vector3 force, relativeForce;
    bool enabled, kinematic;
    Vector3 expected;  // velocity after 10 steps, on a body of mass 2 turned 90 degrees about up
  };
  const Vector3 world10 = Vector3(4, 0, 0) / 2.0f * (10 * kStep);
  const Case cases[] = {
      {"world axes", {4, 0, 0}, {0, 0, 0}, true, false, world10},
      {"own axes: its forward is world +x", {0, 0, 0}, {0, 0, 4}, true, false, world10},
      {"switched off", {4, 0, 0}, {0, 0, 0}, false, false, {0, 0, 0}},
      {"kinematic body", {4, 0, 0}, {0, 0, 0}, true, true, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* o = Object("Pushed");
    o->transform().SetRotation(engine::math::Euler(0, 90, 0));
    o->AddComponent<engine::SphereCollider>();
    auto* body = Body(o);
    body->SetMass(2);
    body->SetUseGravity(false);
    body->SetKinematic(c.kinematic);
    auto* push = o->AddComponent<engine::ConstantForce>();
    push->force = c.force;
    push->relativeForce = c.relativeForce;
    push->SetEnabled(c.enabled);
    Steps(10);
    EXPECT_NEAR(body->Velocity().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(body->Velocity().z, c.expected.z, 1e-3f);
    world.Destroy(o);
    Steps(1);
  }
}

}  // namespace
}  // namespace shiftbot_test

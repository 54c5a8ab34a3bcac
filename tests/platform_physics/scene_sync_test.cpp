// Bodies and volumes follow what code does to their objects: moves, re-parenting, activation,
// shape changes.
#include "physics_fixture.h"

namespace shiftbot_test {
namespace {

class SceneSyncTest : public PhysicsTest {};

// Each way of moving a resting crate must leave it at its new place without a burst of speed.
TEST_F(SceneSyncTest, CodeMovesABodyWithoutAnExplosion) {
  struct Case {
    const char* how;
    Vector3 expected;  // where the crate's centre ends up (on the ground at y = 0.5)
  };
  // For the parent row the dock at (7, 0, 1) plus the local offset (0, 0.5, 0) gives (7, 0.5, 1).
  // The last row starts too low and must be pushed up to 0.5.
  const Case cases[] = {{"position", {5, 0.5f, 0}}, {"parent", {7, 0.5f, 1}}, {"activation", {-4, 0.5f, 2}},
                        {"into the ground", {0, 0.5f, -3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    engine::World local;
    engine::PhysicsWorld::Of(local);
    engine::GameObject* ground = local.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    engine::GameObject* crate = local.CreateObject("Crate");
    crate->transform().SetPosition({0, 0.5f, 0});
    crate->AddComponent<engine::BoxCollider>();
    auto* body = crate->AddComponent<engine::RigidBody>();
    // The crate comes to rest first, so that any speed measured later was caused by the move.
    local.Advance(1.0f, kStep);

    const std::string how = c.how;
    if (how == "position") {
      crate->transform().SetPosition({5, 0.5f, 0});
    } else if (how == "parent") {
      engine::GameObject* dock = local.CreateObject("Dock");
      dock->transform().SetPosition({7, 0, 1});
      crate->transform().SetParent(&dock->transform(), false);
      crate->transform().SetLocalPosition({0, 0.5f, 0});
    } else if (how == "activation") {
      crate->SetActive(false);
      crate->transform().SetPosition({-4, 0.5f, 2});
      crate->SetActive(true);
    } else {
      crate->transform().SetPosition({0, 0.2f, -3});  // 0.3 deep in the ground
    }
    // The highest speed over all 100 steps is kept, because a crate that was thrown out and landed
    // again could look calm by the end.
    float fastest = 0;
    for (int i = 0; i < 100; ++i) {
      local.Step(kStep);
      fastest = std::max(fastest, glm::length(body->Velocity()));
    }
    EXPECT_LT(fastest, 1.5f);
    EXPECT_LT(glm::distance(crate->transform().Position(), c.expected), 0.05f);
  }
}

TEST_F(SceneSyncTest, AVolumeOnAChildRidesOnTheParentsBody) {
  Ground();
  engine::GameObject* cart = Object("Cart", {0, 3, 0});
  engine::GameObject* roof = Object("Roof", Vector3(0), cart);
  roof->transform().SetLocalPosition({0, 1, 0});
  auto* roofBox = roof->AddComponent<engine::BoxCollider>();
  roofBox->SetSize({2, 0.2f, 2});
  auto* body = Body(cart);
  body->SetFreezeRotation(true);
  // Checked before the first step: the volume has to join the body above it as soon as that body
  // is added.
  EXPECT_EQ(roofBox->AttachedRigidBody(), body);

  world.Advance(2.0f, kStep);
  // The cart's only volume is the roof, one unit above it: the roof rests on the ground.
  EXPECT_NEAR(roof->transform().Position().y, 0.1f, 0.05f);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, roofBox);
  EXPECT_EQ(hit.rigidBody(), body);

  // Taken off the cart, the roof is static geometry of its own.
  roof->transform().SetParent(nullptr);
  world.Step(kStep);
  EXPECT_EQ(roofBox->AttachedRigidBody(), nullptr);
}

// The volume exists before the body here, so adding the body must gather it up, and disabling the
// body must let it go again.
TEST_F(SceneSyncTest, ARigidBodyAddedLaterTakesTheVolumesBelowIt) {
  engine::GameObject* crate = Object("Crate", {0, 5, 0});
  auto* box = crate->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(box->AttachedRigidBody(), nullptr);
  auto* body = Body(crate);
  EXPECT_EQ(box->AttachedRigidBody(), body);
  world.Advance(0.5f, kStep);
  EXPECT_LT(crate->transform().Position().y, 4.0f);

  body->SetEnabled(false);
  EXPECT_EQ(box->AttachedRigidBody(), nullptr);
  const Vector3 stopped = crate->transform().Position();
  world.Advance(0.5f, kStep);
  // Exact equality is intended: with its body disabled, nothing may write to the object's
  // transform, not even a tiny correction.
  EXPECT_EQ(crate->transform().Position(), stopped);
}

// A sleeping body is left out of the simulation until something wakes it. Each way of taking the
// shelf away therefore has to wake the crate, or it would hang in the air.
TEST_F(SceneSyncTest, ACrateAtRestFallsWhenWhatHeldItGoesOrMovesAway) {
  for (const char* how : {"disabled", "moved", "kinematic body removed"}) {
    SCOPED_TRACE(how);
    engine::World local;
    engine::PhysicsWorld::Of(local);
    engine::GameObject* shelf = local.CreateObject("Shelf");
    shelf->transform().SetPosition({0, 1, 0});
    auto* shelfBox = shelf->AddComponent<engine::BoxCollider>();
    shelfBox->SetSize({2, 0.2f, 2});
    // Only the last row gives the shelf a body; in the others the pointer stays null, and the code
    // below uses that to tell the rows apart.
    auto* shelfBody = std::string(how) == "kinematic body removed" ? shelf->AddComponent<engine::RigidBody>() : nullptr;
    if (shelfBody) shelfBody->SetKinematic(true);
    engine::GameObject* crate = local.CreateObject("Crate");
    crate->transform().SetPosition({0, 1.6f, 0});
    crate->AddComponent<engine::BoxCollider>();
    auto* body = crate->AddComponent<engine::RigidBody>();
    local.Advance(5.0f, kStep);
    if (!shelfBody) {
      ASSERT_TRUE(body->IsSleeping()) << "at rest long enough to sleep";
    }
    // The shelf's top is at 1 + 0.1 = 1.1, and half the crate's height on top of that gives 1.6.
    ASSERT_NEAR(crate->transform().Position().y, 1.6f, 0.02f);

    if (std::string(how) == "disabled") shelfBox->SetEnabled(false);
    if (std::string(how) == "moved") shelf->transform().SetPosition({5, 1, 0});
    // Deactivating the object takes its body and its volume out together.
    if (shelfBody) shelf->SetActive(false);
    local.Advance(0.5f, kStep);
    EXPECT_LT(crate->transform().Position().y, 1.0f);
  }
}

// No step runs anywhere in this test, so a new shape has to reach the queries straight from the
// setters. The body is kinematic, though nothing gets the time to fall.
TEST_F(SceneSyncTest, ACapsuleReshapedAtRunTimeAnswersQueriesAtOnce) {
  engine::GameObject* robot = Object("Robot");
  auto* capsule = robot->AddComponent<engine::CapsuleCollider>();
  capsule->SetCenter({0, 1, 0});
  capsule->SetHeight(2);
  capsule->SetRadius(0.5f);
  Body(robot, true);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);

  // Crouching: half the height, half the centre.
  capsule->SetHeight(1);
  // The top is the centre plus half the height: 1 + 1 = 2 when standing, 0.5 + 0.5 = 1 when
  // crouching. Changing only the height would leave the capsule floating, with its top at 1.5.
  capsule->SetCenter({0, 0.5f, 0});
  ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  EXPECT_NEAR(capsule->GetBounds().Max().y, 1.0f, 1e-5f);
}

TEST_F(SceneSyncTest, AKinematicBodyMovedThroughTheBodyPushesADynamicOne) {
  Ground();
  engine::GameObject* pusher = Object("Pusher", {-2, 0.5f, 0});
  pusher->AddComponent<engine::BoxCollider>();
  auto* kinematic = Body(pusher, true);
  engine::GameObject* crate = Object("Crate", {0, 0.5f, 0});
  crate->AddComponent<engine::BoxCollider>();
  Body(crate);
  world.Advance(0.2f, kStep);
  // Each step moves the target by 0.05, which is 2.5 units per second. After 50 steps the pusher
  // is at -2 + 2.5 = 0.5 with its front face at 1, so a crate in front of it is centred near 1.5.
  // The limit of 1.3 leaves room for slight overlap.
  for (int i = 1; i <= 50; ++i) {
    kinematic->MovePosition({-2 + 0.05f * i, 0.5f, 0});
    world.Step(kStep);
  }
  EXPECT_NEAR(pusher->transform().Position().x, 0.5f, 1e-4f) << "the object follows the move";
  EXPECT_GT(crate->transform().Position().x, 1.3f) << "the crate was pushed ahead";
}

// A falling body writes its pose back every step; what rides on it (its own solid and trigger
// volumes, and those of a child) is found where its object is after each step, and a scale
// code gives the body's object between two steps still reshapes its own volume.
TEST_F(SceneSyncTest, WhatRidesOnAFallingBodyIsFoundWhereItsObjectIsAfterEveryStep) {
  engine::GameObject* crate = Object("Crate", {0, 20, 0});
  crate->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  auto* sensor = crate->AddComponent<engine::SphereCollider>();
  sensor->SetRadius(0.6f);
  sensor->SetTrigger(true);
  // The lamp and the beam sit 2 units out on opposite sides, beyond the crate's own radii of 0.5
  // and 0.6. A small probe at one of them cannot find the crate's volumes by mistake.
  engine::GameObject* lamp = Object("Lamp", Vector3(0), crate);
  lamp->transform().SetLocalPosition({2, 0, 0});
  lamp->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  engine::GameObject* beam = Object("Beam", Vector3(0), crate);
  beam->transform().SetLocalPosition({-2, 0, 0});
  beam->AddComponent<engine::SphereCollider>()->SetTrigger(true);
  Body(crate);
  struct Rider {
    const char* name;
    engine::GameObject* object;
    bool trigger;
  };
  const Rider riders[] = {{"own solid", crate, false}, {"own trigger", crate, true}, {"child's solid", lamp, false},
                          {"child's trigger", beam, true}};
  // Counts volumes of one kind at a point. Telling solids from triggers matters at the crate's
  // centre, where one of each overlaps and either could hide the loss of the other.
  auto found = [](Vector3 at, bool trigger) {
    size_t n = 0;
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, 0.05f))
      if (c->IsTrigger() == trigger) ++n;
    return n;
  };
  // Checked after each step, not just at the end, so that a volume lagging behind its object for a
  // while is caught.
  for (int step = 0; step < 30; ++step) {
    Steps(1);
    for (const Rider& r : riders)
      ASSERT_GT(found(r.object->transform().Position(), r.trigger), 0u) << r.name << " after step " << step + 1;
  }
  ASSERT_LT(crate->transform().Position().y, 19.0f) << "the crate fell";

  crate->transform().SetLocalScale({3, 3, 3});
  Steps(1);
  // Read after the step because the crate is still falling. At 1.2 from the centre the probe would
  // miss the unscaled sphere of 0.5, while the scaled lamp has moved out to 6, so only the
  // reshaped sphere can answer.
  const Vector3 side = crate->transform().Position() + Vector3(1.2f, 0, 0);
  EXPECT_GT(found(side, false), 0u) << "the scaled sphere reaches 1.5 from the centre";
}

}  // namespace
}  // namespace shiftbot_test

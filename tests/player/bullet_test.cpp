// The robot's bullet: what it does to what it meets, and how long it lives when it meets nothing.
#include <string>

#include "platform/packages/pool/pools.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/layers.h"
#include "player/bullet.h"
#include "tests/player/robot_rig.h"

namespace robot_test {
namespace {

// Each bullet these tests fire comes from one template, set up here before the first shot; the
// tests differ in what they put in its path.
class BulletTest : public RobotRig {
 protected:
  BulletTest() {
    impact = world.CreateTemplate("Impact");
    bulletTemplate = world.CreateTemplate("Bullet");
    bulletTemplate->SetLayer(11);
    auto* sphere = bulletTemplate->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.1f);
    sphere->SetTrigger(true);
    // With gravity off the velocity set in Fire holds, so a bullet flies level and meets a target
    // 5 units ahead after about 0.25 s.
    bulletTemplate->AddComponent<engine::RigidBody>()->SetUseGravity(false);
    auto* bullet = bulletTemplate->AddComponent<game::Bullet>();
    bullet->ImpactEffect = impact;
    // TargetLayer is a bit mask, one bit per layer, so the layer's index has to be shifted into
    // place.
    bullet->TargetLayer.value = 1u << kEnemyLayer;
    bullet->DamageAmount = 40;
  }
  // A bullet from the pool at `from`, flying along +z at 20 units a second.
  engine::GameObject* Fire(Vector3 from) {
    engine::GameObject* b = engine::Pools::Spawn("VBullet", *bulletTemplate, from, engine::math::Identity());
    // The velocity is set after each spawn, because a bullet that went back to the pool was
    // stopped there.
    b->GetComponent<engine::RigidBody>()->SetVelocity({0, 0, 20});
    return b;
  }
  // Impact effects made so far: pooled ones and plain copies.
  int Impacts() const {
    int plain = 0;
    for (engine::GameObject* root : world.Roots()) plain += root->Name() == "Impact" && !root->IsDestroyScheduled();
    return plain + pool->CopyCount(*impact);
  }

  engine::GameObject* impact = nullptr;
  engine::GameObject* bulletTemplate = nullptr;
};

TEST_F(BulletTest, WhatABulletDoesToWhatItMeets) {
  struct Row {
    std::string name;
    int layer;
    std::vector<std::string> damage;
  };
  const Row rows[] = {
      {"a target takes the bullet's damage", kEnemyLayer, {"Thing 40"}},
      {"anything else takes none", kObstacleLayer, {}},
  };
  float x = 0;
  for (const Row& row : rows) {
    damage.clear();
    Target("Thing", {x, 1, 5}, row.layer);
    // Effects of earlier rows may still be counted, so a row checks the increase and not the
    // total.
    const int impactsBefore = Impacts();
    engine::GameObject* bullet = Fire({x, 1, 0});
    // 30 frames of 0.02 s carry a bullet up to 12 units, well beyond the target at 5.
    Frames(30);
    EXPECT_EQ(damage, row.damage) << row.name;
    EXPECT_FALSE(engine::Pools::IsSpawned(*bullet)) << row.name;  // back in the pool at the first contact
    EXPECT_EQ(Impacts(), impactsBefore + 1) << row.name;
    // Moves the next row's lane aside, so the target left standing by this row is not in its path.
    x += 5;
  }
}

TEST_F(BulletTest, ARobotBulletPassesThroughItsShooterWhereTheLayersNeverTouch) {
  bulletTemplate->SetLayer(kPlayerBulletLayer);
  for (bool layersTouch : {true, false}) {
    engine::Layers::SetCollide(kPlayerBulletLayer, kPlayerLayer, layersTouch);
    const float x = layersTouch ? 0 : 5;
    Target("Shooter", {x, 1, 0}, kPlayerLayer);
    Frames(1);
    engine::GameObject* bullet = Fire({x, 1, 0});  // starts inside its shooter
    Frames(3);
    EXPECT_EQ(engine::Pools::IsSpawned(*bullet), !layersTouch) << (layersTouch ? "layers touch" : "layers never touch");
  }
  // The collision table is static and would otherwise carry the last row's setting into later
  // tests.
  engine::Layers::Reset();
}

TEST_F(BulletTest, ABulletThatMeetsNothingGoesAfterItsTime) {
  engine::GameObject* bullet = Fire({0, 20, 0});
  // Together with the 10 frames below, this brackets the lifetime between 4.9 s and 5.1 s.
  Frames(245);  // 4.9 s
  EXPECT_TRUE(engine::Pools::IsSpawned(*bullet));
  Frames(10);
  EXPECT_FALSE(engine::Pools::IsSpawned(*bullet));
  EXPECT_EQ(bullet->GetComponent<engine::RigidBody>()->Velocity(), Vector3(0));
  // Running out of time is not a contact, so it must leave no impact effect.
  EXPECT_EQ(Impacts(), 0);
}

}  // namespace
}  // namespace robot_test

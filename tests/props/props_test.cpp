/*
 * Steps a small world and checks when props act and when they disappear: timed removal, a blast on
 * landing, a projectile's flight and hit, a pooled object's return, and log lines on entering or
 * leaving the view. The tests build their objects in code, then move time on with the rig's Frames
 * and Run and read the state back. Where an object may be destroyed, an engine::Ref taken
 * beforehand tells whether it still exists, as a raw pointer could not.
 */
#include "props/props.h"

#include <string>
#include <vector>

#include "platform/packages/pool/object_pool.h"
#include "platform/packages/pool/pools.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "player/health_manager.h"
#include "tests/enemies/enemy_rig.h"

namespace enemies_test {
namespace {

class PropsTest : public EnemyRig {};

TEST_F(PropsTest, LifetimeRemovesItsObjectThatLongAfterItStarts) {
  engine::Ref<engine::GameObject> debris(world.CreateObject("Debris"));
  debris->AddComponent<game::Lifetime>()->Time = 1;
  engine::Ref<engine::GameObject> flash(world.CreateObject("Flash"));
  flash->AddComponent<game::Lifetime>();  // 0: gone at the end of its first frame
  Frames(1);
  EXPECT_FALSE(flash);
  // Together with the first frame this stops just short of the one second set on the debris; the
  // next 0.15 s carries the clock past it, to a little over 1.05 s.
  Run(0.9f);
  EXPECT_TRUE(debris);
  Run(0.15f);
  EXPECT_FALSE(debris);
}

TEST_F(PropsTest, TheNovaBlastPlaysOncePerLanding) {
  engine::GameObject* robot = world.CreateObject("Robot");
  // Kept inactive until the motor, the blast and their settings are in place, so nothing starts
  // with half of them missing.
  robot->SetActive(false);
  auto* motor = robot->AddComponent<game::TPCharacter>();
  motor->SetEnabled(false);  // the test says when the robot is on the ground
  auto* blast = world.CreateObject("Blast", robot)->AddComponent<engine::ParticleEffect>();
  // Otherwise the effect could be playing without a landing and be counted as one.
  blast->playOnAwake = false;
  robot->AddComponent<game::NovaEffect>()->NovaBlast = blast;
  int blasts = 0;
  // The ground state is set before the frame so that the frame sees it. Stopping the blast after
  // counting keeps one that is still running from being counted again in the next frame.
  auto frame = [&](bool grounded) {
    motor->m_IsGrounded = grounded;
    Frames(1);
    if (blast->IsPlaying()) ++blasts;
    blast->Stop();
  };
  robot->SetActive(true);
  // Starting on the ground counts as a landing, while staying there adds nothing: one blast after
  // three frames. The two returns to the ground below bring it to three.
  frame(true);  // starts on the ground
  frame(true);
  frame(true);
  EXPECT_EQ(blasts, 1);
  frame(false);
  frame(true);  // lands
  frame(false);
  frame(true);  // lands again
  frame(true);
  EXPECT_EQ(blasts, 3);
}

TEST_F(PropsTest, TheFireDomeFliesAheadAndBurnsTheFirstObjectOnItsLayers) {
  engine::GameObject* dome = world.CreateObject("Fire Dome");
  auto* fire = dome->AddComponent<game::FireDome>();
  fire->MoveSpeed = 4;
  fire->_Mask.value = 1u << kEnemyLayer;
  Run(0.5f);
  // 4 units a second for half a second is 2. The tolerance leaves room for about a sixtieth of a
  // second of flight, 4 / 60 = 0.067.
  EXPECT_NEAR(dome->transform().Position().z, 2, 0.07f);

  engine::GameObject* enemy = &Box("Enemy", {0, 0, 3}, {1, 1, 1}, kEnemyLayer)->gameObject();
  auto* health = enemy->AddComponent<game::Healthmanager>();
  health->Enemy = true;
  health->Currenthalth = health->MaxHealth = 500;
  // The trigger is called by hand, so the result depends on the collider's layer and not on a
  // physics overlap. The wall's layer bit is not in the mask, so the dome must survive it.
  fire->OnTriggerEnter(*Box("Wall", {0, 0, 3}, {1, 1, 1}, kWallLayer));  // passed through
  engine::Ref<engine::GameObject> handle(dome);
  Frames(1);
  EXPECT_TRUE(handle);
  fire->OnTriggerEnter(*enemy->GetComponent<engine::Collider>());
  Frames(1);
  // The hit takes 200 of the 500.
  EXPECT_FLOAT_EQ(health->Currenthalth, 300);
  EXPECT_FALSE(handle);

  // Without a receiver it still goes.
  engine::GameObject* second = world.CreateObject("Second Dome");
  auto* secondFire = second->AddComponent<game::FireDome>();
  secondFire->_Mask.value = 1u << kEnemyLayer;
  engine::Ref<engine::GameObject> secondHandle(second);
  secondFire->OnTriggerEnter(*Box("Rock", {5, 0, 0}, {1, 1, 1}, kEnemyLayer));
  Frames(1);
  EXPECT_FALSE(secondHandle);
}

TEST_F(PropsTest, APooledBulletGoesBackToVBulletTwoSecondsAfterEachSpawn) {
  engine::GameObject* pools = world.CreateObject("Pools");
  pools->SetActive(false);
  auto* pool = pools->AddComponent<engine::ObjectPool>();
  pool->PoolName = "VBullet";
  pools->SetActive(true);
  engine::GameObject* bullet = world.CreateTemplate("Bullet");
  bullet->AddComponent<game::Despawn>();
  // The second round shows that the two seconds are counted afresh for each spawn: still out after
  // 1.9 s, back in the pool after 2.05 s.
  for (int spawn = 0; spawn < 2; ++spawn) {
    SCOPED_TRACE(spawn);
    engine::GameObject* copy = engine::Pools::Spawn("VBullet", *bullet, {0, 0, 0}, engine::math::Identity());
    ASSERT_NE(copy, nullptr);
    Run(1.9f);
    EXPECT_TRUE(pool->IsSpawned(*copy));
    Run(0.15f);
    EXPECT_FALSE(pool->IsSpawned(*copy));
    EXPECT_TRUE(pool->Owns(*copy)) << "returned, not destroyed";
  }
}

TEST_F(PropsTest, ActiveDeactiveLogsWhenItsObjectEntersAndLeavesTheView) {
  world.CreateObject("Camera")->AddComponent<engine::Camera>();
  engine::GameObject* crate = world.CreateObject("Crate");
  crate->transform().SetPosition({0, 0, 10});
  crate->AddComponent<engine::MeshRenderer>();
  crate->AddComponent<game::ActiveDeactive>();
  using Texts = std::vector<std::string>;
  Frames(1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Info), Texts{"Visible"});
  Frames(1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Info), Texts{"Visible"}) << "nothing while it stays in view";
  crate->transform().SetPosition({0, 0, -10});  // behind the camera
  Frames(1);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(log.Texts(engine::LogLevel::Info), (Texts{"Visible", "Invisible"}));
}

}  // namespace
}  // namespace enemies_test

/*
 * Follows an enemy's shots from aiming to the bullet's end. The fixture keeps the shooter's own
 * loop quiet with a long UpdateDelay, so shots come from the tests calling InstantiateBullet,
 * which launches a copy of the bullet template from the muzzle. Stepping the world then carries
 * the bullet into the player, into a wall or through open space. Results are read from the
 * handler's health, from the bullets left among the world's roots and from the shooter's
 * AttackState.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "enemies/bullet_attribute.h"
#include "enemies/enemy_names.h"
#include "enemies/shooting_behaviour.h"
#include "platform/core/random.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "player/handler.h"
#include "player/health_manager.h"
#include "tests/enemies/enemy_fixture.h"

namespace enemies_test {
namespace {

using game::State;

// A shooter at the origin facing +z, its muzzle a metre up, firing a small sphere bullet without
// gravity; the player's form stands ahead with the handler's health.
class ShooterTest : public EnemyRig {
 protected:
  ShooterTest() {
    engine::Random::Seed(11);
    // The game manager's state outlives a single test, so it is reset here and again in the
    // destructor to keep tests independent.
    game::GameManager::ResetForTesting();
    handler = world.CreateObject("Handler")->AddComponent<game::Handler>();
    handler->CurrentHealth = handler->MaxHealth = 100;

    // A template to copy from, not a live bullet; changes made to it here reach the bullets fired
    // later.
    bullet = world.CreateTemplate("Enemy Bullet");
    bullet->SetLayer(kEnemyLayer);
    auto* body = bullet->AddComponent<engine::RigidBody>();
    body->SetUseGravity(false);
    body->SetMass(0.1f);
    auto* sphere = bullet->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.1f);
    sphere->SetTrigger(true);
    bullet->AddComponent<game::BulletAttribute>()->DestroyTime = 2;
    // The child whose active flag shows whether a bullet has been spent.
    world.CreateObject("Body", bullet);

    engine::GameObject* o = world.CreateObject("Shooter");
    // Inactive while it is wired up. The scatter test leaves it so, and the others activate it
    // themselves.
    o->SetActive(false);
    o->SetLayer(kEnemyLayer);
    auto* view = o->AddComponent<game::FieldOfView>();
    view->viewAngle = 120;
    view->targetMask.value = 1u << kPlayerLayer;
    shooter = o->AddComponent<game::ShootingBehaviour>();
    shooter->View = view;
    shooter->EnemyLayer = kPlayerLayer;
    shooter->EnemyLayerMask.value = 1u << kPlayerLayer;
    shooter->UpdateDelay = 100;
    shooter->AttackState = State::Attack;
    shooter->Bullet = bullet;
    shooter->BulletForce = 2;  // 20 m/s for a bullet of 0.1 kg
    shooter->accuracy = 1;
    muzzle = world.CreateObject("Muzzle", o);
    muzzle->transform().SetLocalPosition({0, 1, 0});
    shooter->LookObject = muzzle;
  }
  ~ShooterTest() override { game::GameManager::ResetForTesting(); }

  // The collider gives the bullet something to hit and the Healthmanager takes the blow, but the
  // health that drops is the handler's.
  engine::GameObject* PlayerForm(Vector3 at) {
    engine::GameObject* form = &Box("Robot", at, {1, 2, 1}, kPlayerLayer)->gameObject();
    form->AddComponent<game::Healthmanager>();
    return form;
  }
  std::vector<engine::GameObject*> Bullets() const {
    std::vector<engine::GameObject*> out;
    // Matches by prefix, so a copy is found even if its name carries a suffix, and skips inactive
    // objects.
    for (engine::GameObject* root : world.Roots())
      if (root->Name().starts_with("Enemy Bullet") && root->ActiveSelf()) out.push_back(root);
    return out;
  }

  game::Handler* handler = nullptr;
  engine::GameObject* bullet = nullptr;
  game::ShootingBehaviour* shooter = nullptr;
  engine::GameObject* muzzle = nullptr;
};

TEST_F(ShooterTest, ScatterStaysOnThePositiveSideWithinItsRange) {
  const Vector3 aim{2, 1, 7};
  struct Row {
    const char* name;
    float accuracy, range, spread;
  } rows[] = {{"perfect aim", 1, 10, 0}, {"half accuracy", 0.5f, 10, 5}, {"no accuracy", 0, 4, 4}};
  // The spread is (1 - accuracy) * range: 0.5 * 10 gives 5, and 1 * 4 gives 4. Perfect aim gives
  // 0, so the point must come back unchanged.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    shooter->accuracy = row.accuracy;
    shooter->AccuracyRange = row.range;
    float widestX = 0, widestY = 0;
    // Enough draws for the widest offset to come within a tenth of the full spread, which the
    // checks after the loop demand. Without them, a scatter that was too narrow would pass.
    for (int i = 0; i < 200; ++i) {
      const Vector3 p = shooter->FindTargetPositionUsingAccuracy(aim);
      EXPECT_GE(p.x, aim.x);
      EXPECT_GE(p.y, aim.y);
      EXPECT_LE(p.x, aim.x + row.spread + 1e-5f);
      EXPECT_LE(p.y, aim.y + row.spread + 1e-5f);
      EXPECT_EQ(p.z, aim.z);
      widestX = std::max(widestX, p.x - aim.x);
      widestY = std::max(widestY, p.y - aim.y);
    }
    EXPECT_GE(widestX, row.spread * 0.9f);
    EXPECT_GE(widestY, row.spread * 0.9f);
  }
}

TEST_F(ShooterTest, ABulletThatHitsThePlayerTakesOnePointOfHealthAndLingersStopped) {
  engine::GameObject* robot = PlayerForm({0, 1, 6});
  shooter->View->Target = robot;
  shooter->gameObject().SetActive(true);
  // Far from 1 on purpose: the bullet carries 75 in DamageAmount, yet the player must lose a
  // single point.
  shooter->ShootDamage = 75;
  shooter->InstantiateBullet();
  ASSERT_EQ(Bullets().size(), 1u);
  game::BulletAttribute* shot = Bullets()[0]->GetComponent<game::BulletAttribute>();
  EXPECT_EQ(shot->targetLayerMask.value, 1u << kPlayerLayer);
  EXPECT_EQ(shot->DamageAmount, 75);
  // At 20 m/s the bullet covers the 5.5 m to the robot's near face in under 0.3 s, so the hit
  // falls inside this run.
  Run(0.5f);
  EXPECT_FLOAT_EQ(handler->CurrentHealth, 99) << "one point, whatever the shooter's damage";
  ASSERT_EQ(Bullets().size(), 1u) << "it stays after a hit";
  EXPECT_FALSE(Bullets()[0]->Children().front()->ActiveSelf());
  EXPECT_NEAR(engine::math::Magnitude(Bullets()[0]->GetComponent<engine::RigidBody>()->Velocity()), 0, 1e-3f);
  // The hit comes at about 0.27 s and DestroyTime adds 2 s, so the bullet is due to go near 2.3 s,
  // before this run ends at 2.5 s.
  Run(2.0f);
  EXPECT_TRUE(Bullets().empty());
  EXPECT_FLOAT_EQ(handler->CurrentHealth, 99) << "a spent bullet hits nothing more";
}

TEST_F(ShooterTest, ABulletIsRemovedAtOnceByAWallAndAfterItsLifetimeInTheOpen) {
  Box("Wall", {0, 1, 4}, {4, 4, 0.2f}, kWallLayer);
  shooter->gameObject().SetActive(true);
  shooter->InstantiateBullet();  // no target: straight ahead
  // The wall's near face is 3.9 m away, about 0.2 s of flight. The bullet is gone well before its
  // DestroyTime of 2 s, so a wall does not leave it lingering as the player does.
  Run(0.5f);
  EXPECT_TRUE(Bullets().empty());

  muzzle->transform().SetLocalEulerAngles({0, 180, 0});  // away from the wall, into the open
  shooter->InstantiateBullet();
  // A bullet that hits nothing outlives DestroyTime: it is still there after 9.5 s and gone by
  // about 10.1 s.
  Run(9.5f);
  EXPECT_EQ(Bullets().size(), 1u);
  Run(0.6f);
  EXPECT_TRUE(Bullets().empty());
}

TEST_F(ShooterTest, AShotAtASwappedOutFormSendsTheShooterBackToChasing) {
  engine::GameObject* forms = world.CreateObject("Player");
  engine::GameObject* robot = PlayerForm({0, 1, 6});
  // Makes the robot one form under a shared parent, so it can be switched off while the parent
  // stays active.
  robot->transform().SetParent(&forms->transform());
  shooter->View->Target = robot;
  shooter->gameObject().SetActive(true);
  shooter->InstantiateBullet();
  EXPECT_EQ(shooter->AttackState, State::Attack);

  robot->SetActive(false);  // the player transformed
  // Switched off by hand so that the check below proves the shot itself turns the view back on. It
  // also keeps a search from changing Target before the shot.
  shooter->View->SetEnabled(false);
  // Target still points at the inactive robot here. The shooter must notice that, drop the target
  // and go back to Chase.
  shooter->InstantiateBullet();
  EXPECT_EQ(shooter->AttackState, State::Chase);
  EXPECT_TRUE(shooter->View->Enabled());
  EXPECT_FALSE(shooter->View->Target);
  EXPECT_FALSE(shooter->View->LookAt);
}

}  // namespace
}  // namespace enemies_test

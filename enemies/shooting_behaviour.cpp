/*
 * InstantiateBullet carries out one whole shot: it turns the muzzle to a scattered aim point,
 * spawns a bullet there, pushes it and copies the shooter's layers and damage into it. The view
 * supplies target and aim point, while the layers and UpdateState come from the base behaviour.
 * Each shot ends by checking the target, which can send the enemy back to chasing.
 */
#include "enemies/shooting_behaviour.h"

#include "enemies/bullet_attribute.h"
#include "enemies/enemy_names.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/register.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace game {

void ShootingBehaviour::InstantiateBullet() {
  engine::GameObject* muzzle = LookObject.Get();
  FieldOfView* view = View.Get();
  engine::GameObject* target = view ? view->Target.Get() : nullptr;
  // 1. Aim at the preferred aim point, else at the middle of the target's volume.
  if (muzzle && view) {
    // An aim point can exist without a target: the view's single-target search resets Target when
    // its sphere is empty but leaves LookAt.
    if (engine::GameObject* aim = view->LookAt.Get()) {
      muzzle->transform().LookAt(FindTargetPositionUsingAccuracy(aim->transform().Position()));
    } else if (target) {
      const auto* volume = target->GetComponent<engine::Collider>();
      const engine::Vector3 centre = volume ? volume->GetBounds().center : target->transform().Position();
      muzzle->transform().LookAt(FindTargetPositionUsingAccuracy(centre));
    }
  }
  engine::AudioSource* source = Source.Get();
  if (muzzle && Bullet) {
    // 2.-3. The bullet from the muzzle, with its shot sound.
    engine::GameObject* copy = world().Instantiate(*Bullet, muzzle->transform().Position(), muzzle->transform().Rotation());
    if (source && shootclip) source->PlayOneShot(shootclip);
    // 4. Pushed along the muzzle with the scatter.
    if (auto* body = copy ? copy->GetComponent<engine::RigidBody>() : nullptr)
      body->AddForce((muzzle->transform().Forward() + Offset) * BulletForce, engine::ForceMode::Impulse);
    // 5. It knows whom it may hit.
    if (auto* bullet = copy ? copy->GetComponent<BulletAttribute>() : nullptr) {
      bullet->EnemyLayer = EnemyLayer;
      bullet->targetLayerMask = EnemyLayerMask;
      bullet->DamageAmount = ShootDamage;
    }
  }
  // 6. The firing sound.
  if (source && Clip) source->PlayOneShot(Clip);
  // 7. A target whose form was swapped out is let go, and the search starts over.
  const bool keep = target && (!target->Parent() || (target->ActiveInHierarchy() && target->Parent()->ActiveInHierarchy()));
  // A target without a parent is kept; one with a parent must be active together with it. No
  // target at all counts as not kept, so such a shot also leads to the chase.
  if (keep || !view) return;
  UpdateState(State::Chase);
  // A disabled view holds on to its last Target and LookAt, so both are cleared here. Its
  // restarted routine waits kSearchInterval before the first search.
  view->SetEnabled(true);
  view->Target.Reset();
  // Left in place, the old aim point would take precedence over a new target at the next shot.
  view->LookAt.Reset();
}

engine::Vector3 ShootingBehaviour::FindTargetPositionUsingAccuracy(engine::Vector3 targetPos) const {
  // With accuracy 0.9 and AccuracyRange 5, s is 0.5: a target at x = 10 is aimed at between 10 and
  // 10.5, y likewise, z unchanged. Accuracy 1 gives s = 0, the exact point.
  const float s = (1 - accuracy) * AccuracyRange;
  return {engine::Random::Range(targetPos.x, targetPos.x + s), engine::Random::Range(targetPos.y, targetPos.y + s),
          targetPos.z};
}

void ShootingBehaviour::Describe(engine::TypeBuilder<ShootingBehaviour>& t) {
  t.Field("LookObject", &ShootingBehaviour::LookObject);
  t.Field("Bullet", &ShootingBehaviour::Bullet);
  t.Field("BulletForce", &ShootingBehaviour::BulletForce);
  t.Field("ShootDamage", &ShootingBehaviour::ShootDamage);
  t.Field("accuracy", &ShootingBehaviour::accuracy);
  t.Field("AccuracyRange", &ShootingBehaviour::AccuracyRange);
  t.Field("Source", &ShootingBehaviour::Source);
  t.Field("Clip", &ShootingBehaviour::Clip);
  t.Field("shootclip", &ShootingBehaviour::shootclip);
  t.Field("Offset", &ShootingBehaviour::Offset);
  t.Operation(kInstantiateBullet, &ShootingBehaviour::InstantiateBullet);
}

ENGINE_REGISTER(ShootingBehaviour);

}  // namespace game

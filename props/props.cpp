/*
 * These behaviours share no state with each other and act only from engine callbacks. Lifetime and
 * FireDome destroy their own object through the world, while Despawn hands its object back to a
 * pool for reuse. NovaEffect polls the robot motor's grounded flag.
 */
#include "props/props.h"

#include "platform/core/log.h"
#include "platform/packages/pool/object_pool.h"
#include "platform/packages/pool/pools.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "player/player_messages.h"
#include "player/robot_names.h"

namespace game {

// `Time` is the field, not the engine clock; it is read once here, so later changes do not move
// the removal.
void Lifetime::Start() { world().Destroy(&gameObject(), Time); }

void Lifetime::Describe(engine::TypeBuilder<Lifetime>& t) { t.Field("Time", &Lifetime::Time); }

void NovaEffect::Start() { character_ = GetComponent<TPCharacter>(); }

// `canBlast_` is true once the blast has played: the first grounded frame plays and sets it, later
// ones return early, and an airborne frame clears it.
void NovaEffect::Update() {
  TPCharacter* character = character_.Get();
  if (!character) return;
  if (!character->m_IsGrounded) {
    canBlast_ = false;  // armed for the next landing
    return;
  }
  if (canBlast_) return;
  if (engine::ParticleEffect* blast = NovaBlast.Get()) blast->Play();
  canBlast_ = true;
}

void NovaEffect::Describe(engine::TypeBuilder<NovaEffect>& t) { t.Field("NovaBlast", &NovaEffect::NovaBlast); }

void FireDome::Update() {
  // Scaled by frame time: speed 10 over a 0.02 s frame moves 0.2 units.
  transform().SetPosition(transform().Position() + transform().Forward() * MoveSpeed * engine::Time::DeltaTime());
}

void FireDome::OnTriggerEnter(engine::Collider& other) {
  if (!_Mask.Contains(other.gameObject().Layer())) return;
  // No receiver is required, so an object on the mask that ignores damage still uses up the
  // projectile.
  other.gameObject().SendMessage(kRecieveDamage, kDamage, engine::SendMessageOptions::DontRequireReceiver);
  world().Destroy(&gameObject());
}

void FireDome::Describe(engine::TypeBuilder<FireDome>& t) {
  t.Field("MoveSpeed", &FireDome::MoveSpeed);
  t.Field("_Mask", &FireDome::_Mask);
}

void Despawn::OnSpawned() { engine::Pools::Despawn(robot::kBulletPool, gameObject(), kTime); }

void Despawn::Describe(engine::TypeBuilder<Despawn>& t) { t.Operation(engine::kOnSpawned, &Despawn::OnSpawned); }

void ActiveDeactive::OnBecameVisible() { engine::Log::Info("Visible"); }
void ActiveDeactive::OnBecameInvisible() { engine::Log::Info("Invisible"); }

ENGINE_REGISTER(Lifetime);
ENGINE_REGISTER(NovaEffect);
ENGINE_REGISTER(FireDome);
ENGINE_REGISTER(Despawn);
ENGINE_REGISTER(ActiveDeactive);

}  // namespace game

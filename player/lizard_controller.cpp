#include "player/lizard_controller.h"

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/register.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"
#include "player/handler.h"
#include "player/lizard_names.h"
#include "player/player_messages.h"

namespace game {

namespace {
void MakeNonInteractable(const engine::Ref<engine::Button>& button) {
  if (engine::Button* b = button.Get()) b->SetInteractable(false);
}

void Play(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.Get()) s->Play();
}
}  // namespace

void LizardController::Start() {
  // The graph plays on the lizard's own object, or on its model below it.
  if (!Lizard_Anim) Lizard_Anim = GetComponent<engine::Animator>();
  if (!Lizard_Anim) Lizard_Anim = gameObject().GetComponentInChildren<engine::Animator>(true);
  body_ = GetComponent<engine::RigidBody>();
}

void LizardController::Update() {
  // 1.-2. The stick, forward clamped.
  Horizontal = engine::VirtualInput::GetAxis(lizard::kForwardAxis);
  Vertical = engine::VirtualInput::GetAxis(lizard::kTurnAxis);
  Horizontal = engine::math::Clamp(Horizontal, kForwardMin, kForwardMax);
}

void LizardController::FixedUpdate() {
  const float dt = engine::Time::DeltaTime();
  // 1. The walk blend, unless an attack plays.
  if (engine::Animator* anim = Lizard_Anim.Get(); anim && !Attacking()) {
    anim->SetFloat(lizard::kForward, Horizontal, kDampTime, dt);
    anim->SetFloat(lizard::kTurn, Vertical, kDampTime, dt);
  }
  // 2. The walk itself; an attack holds the lizard where it stands (it keeps only its fall).
  engine::RigidBody* body = body_.Get();
  if (body && !Attacking()) Move(*body, dt);
  if (body && Attacking()) body->SetVelocity({0, body->Velocity().y, 0});
  // 3.-4. Standing, or falling at a constant speed, attack or not. Standing a little above the
  //       ground (the probe reaches below the feet), it comes down onto it within the step.
  const float above = ProbeGround();
  if (body && !IsGrounded) {
    const engine::Vector3 v = body->Velocity();
    body->SetVelocity({v.x, -gravitymultiplier, v.z});
  } else if (body && dt > 0) {
    const engine::Vector3 v = body->Velocity();
    body->SetVelocity({v.x, above > kRestHeight ? -above / dt : 0.0f, v.z});
  }
}

void LizardController::Move(engine::RigidBody& body, float dt) {
  // The whole velocity is replaced, its vertical part too; the mass sets the speed.
  body.SetVelocity(transform().Forward() * Horizontal * dt * body.Mass());
  const float degrees = Vertical * TurnSpeed * dt * body.Mass();
  body.MoveRotation(transform().Rotation() * engine::math::Euler(0, degrees, 0));
}

float LizardController::ProbeGround() {
  const engine::Vector3 from = transform().Position() + engine::math::Up() * kProbeLift;
  engine::RaycastHit hit;
  IsGrounded = engine::Physics::Raycast(from, -engine::math::Up(), m_GroundCheckDistance, hit);
  return IsGrounded ? hit.distance - kProbeLift : 0.0f;
}

void LizardController::specialAttack() {
  // 1.-4. Fire: the attack flag, the clip, the breath sound, the button locked.
  FireAttacking = true;
  if (engine::Animator* anim = Lizard_Anim.Get()) anim->SetTrigger(lizard::kFireAttack);
  Play(Firebreath);
  MakeNonInteractable(FireAttack);
  // 5.-6. On the form handler, so that they end even if the lizard is switched away meanwhile.
  if (Handler* handler = Handler::Instance.Get()) {
    handler->StartRoutine(handler->ActivateButton(AnimWait, Prefab, Point, ButtonActivateTime, FireAttack));
    handler->StartRoutine(handler->BoolCheck());
  }
}

void LizardController::OnFire() {
  Play(ShootSound);
  for (const auto& launcher : _Launcher)
    if (engine::WeaponLauncher* l = launcher.Get()) l->Fire();
}

void LizardController::OnClawsAttack() {
  // 1.-3. Claws: the attack flag, the clip, the button locked.
  ClawsAttacking = true;
  if (engine::Animator* anim = Lizard_Anim.Get()) anim->SetTrigger(lizard::kHandAttack);
  MakeNonInteractable(ClawsAttackButton);
  // 4.-5. The claws volume and the button's cool-down, on the form handler.
  if (Handler* handler = Handler::Instance.Get()) {
    const engine::Ref<engine::Collider> claws(Col.Get());
    handler->StartRoutine(handler->ActivateClawsButton(ClawsAnimWait, claws, ButtonActivateTime, ClawsAttackButton));
    handler->StartRoutine(handler->BoolCheck());
  }
}

void LizardController::OnTriggerEnter(engine::Collider& other) {
  // 1. Targets take the hit; anything else only ends the swing.
  engine::GameObject& touched = other.gameObject();
  if (_Mask.Contains(touched.Layer()))
    touched.SendMessage(kRecieveDamage, ClawsDamage, engine::SendMessageOptions::DontRequireReceiver);
  // 2. One contact per opening.
  if (engine::BoxCollider* claws = Col.Get()) claws->SetEnabled(false);
}

void LizardAnimationEvents::OnFire() {
  if (auto* lizard = gameObject().GetComponentInParent<LizardController>()) lizard->OnFire();
}

void LizardAnimationEvents::Describe(engine::TypeBuilder<LizardAnimationEvents>& t) {
  t.Operation(lizard::kOnFire, &LizardAnimationEvents::OnFire);
}

void LizardController::Describe(engine::TypeBuilder<LizardController>& t) {
  t.Field("Horizontal", &LizardController::Horizontal);
  t.Field("Vertical", &LizardController::Vertical);
  t.Field("Lizard_Anim", &LizardController::Lizard_Anim);
  t.Field("TurnSpeed", &LizardController::TurnSpeed);
  t.Field("IsGrounded", &LizardController::IsGrounded);
  t.Field("m_GroundCheckDistance", &LizardController::m_GroundCheckDistance);
  t.Field("gravitymultiplier", &LizardController::gravitymultiplier);
  t.Field("ButtonActivateTime", &LizardController::ButtonActivateTime);
  t.Field("FireAttack", &LizardController::FireAttack);
  t.Field("Prefab", &LizardController::Prefab);
  t.Field("Point", &LizardController::Point);
  t.Field("_Launcher", &LizardController::_Launcher);
  t.Field("AnimWait", &LizardController::AnimWait);
  t.Field("Col", &LizardController::Col);
  t.Field("ClawsAttackButton", &LizardController::ClawsAttackButton);
  t.Field("ClawsAnimWait", &LizardController::ClawsAnimWait);
  t.Field("ClawsDamage", &LizardController::ClawsDamage).Range(1, 2000);
  t.Field("_Mask", &LizardController::_Mask);
  t.Field("Firebreath", &LizardController::Firebreath);
  t.Field("ShootSound", &LizardController::ShootSound);
  t.Field("FireAttacking", &LizardController::FireAttacking);
  t.Field("ClawsAttacking", &LizardController::ClawsAttacking);
  t.Operation(lizard::kSpecialAttack, &LizardController::specialAttack);
  t.Operation(lizard::kOnClawsAttack, &LizardController::OnClawsAttack);
  t.Operation(lizard::kOnFire, &LizardController::OnFire);
}

ENGINE_REGISTER(LizardController);
ENGINE_REGISTER(LizardAnimationEvents);

}  // namespace game

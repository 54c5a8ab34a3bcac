#include "enemies/lizard_ai.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/scene/register.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"

namespace game {

namespace {
constexpr const char* kAttack = "Attack";
constexpr float kClawsOpenSeconds = 0.2f;  // how long one swipe's hit box stays open
}  // namespace

void LizardAI::Start() {
  if (!agent) agent = GetComponent<engine::NavMeshAgent>();
  if (!anim) anim = GetComponent<engine::Animator>();
  if (!View) View = GetComponent<FieldOfView>();
  StartRoutine(AssignPoint());
}

bool LizardAI::GetRandomPoint(engine::Vector3 center, float maxDistance, engine::Vector3& point) {
  engine::NavMeshHit hit;
  // The wish may lie off the mesh. Sampling searches up to maxDistance around it, so with a
  // distance of 10 the point found can be as far as 20 from the centre.
  const engine::Vector3 wish = center + engine::Random::InsideUnitSphere() * maxDistance;
  if (!engine::NavMesh::SamplePosition(wish, hit, maxDistance, engine::NavMesh::kAllAreas)) return false;
  point = hit.position;
  return true;
}

engine::Routine LizardAI::AssignPoint() {
  // 1. Not while engaged.
  if (Target) co_return;
  // 2. A failed sample keeps the old destination; the next routine tries again.
  engine::Vector3 point;
  engine::NavMeshAgent* walker = agent.Get();
  if (walker && walker->IsActiveAndEnabled() && GetRandomPoint(transform().Position(), NextDistance, point))
    walker->SetDestination(point);
  // 3.-4. A new point after a while.
  co_await engine::WaitForSeconds(NextDestinationTime);
  // Each pass starts its successor instead of looping, so the check at the top is what ends the
  // chain once engaged.
  StartRoutine(AssignPoint());
}

void LizardAI::Update() {
  engine::NavMeshAgent* walker = agent.Get();
  engine::GameObject* seen = View ? View->Target.Get() : nullptr;
  // 1. Engaged: follow the target.
  if (seen) {
    Target = true;
    if (walker && walker->IsActiveAndEnabled()) walker->SetDestination(seen->transform().Position());
    target_ = seen;
    targetAvailable_ = true;
  } else if (targetAvailable_) {
    // 2. The target was just lost: wander again.
    Target = false;
    targetAvailable_ = false;
    if (walker) walker->SetSpeed(EnemywalkSpeed);
    once_ = true;
    target_.Reset();
    StartRoutine(AssignPoint());
  }
  // An open swipe closes after its moment, whatever happens meanwhile.
  if (clawsOpen_ > 0 && (clawsOpen_ -= engine::Time::DeltaTime()) <= 0) CloseClaws();
  // 3. Nothing more without a target.
  engine::GameObject* target = target_.Get();
  if (!Target || !target) {
    sinceSwipe_ = 0;
    return;
  }
  // 4. Facing it.
  transform().LookAt(target->transform());
  // 5. Close enough: stand and attack, once per target.
  distance_ = engine::math::Distance(transform().Position(), target->transform().Position());
  if (distance_ > stoppingDistance) {
    sinceSwipe_ = 0;
    return;
  }
  engine::Log::Debug("first");  // every frame in range: a debug line
  // 6. Within reach the claws swipe, one every ClawsInterval.
  sinceSwipe_ += engine::Time::DeltaTime();
  if (sinceSwipe_ >= ClawsInterval) {
    sinceSwipe_ = 0;
    Swipe();
  }
  if (!once_) return;
  engine::Log::Info("second");
  if (walker) walker->SetSpeed(0);
  if (engine::Animator* animator = anim.Get()) animator->SetBool(kAttack, true);
  once_ = false;
}

void LizardAI::Swipe() {
  AIHitBoxDamage* claws = ClawsHitBox.Get();
  if (!claws) return;
  claws->DamageAmount = ClawsDamage;
  claws->layerMask = ClawsMask;
  claws->Attack = true;
  // Opened afresh, so that an opponent already standing in it counts as entering.
  if (auto* volume = claws->GetComponent<engine::Collider>()) volume->SetEnabled(true);
  clawsOpen_ = kClawsOpenSeconds;
}

void LizardAI::CloseClaws() {
  clawsOpen_ = 0;
  AIHitBoxDamage* claws = ClawsHitBox.Get();
  if (!claws) return;
  claws->Attack = false;
  if (auto* volume = claws->GetComponent<engine::Collider>()) volume->SetEnabled(false);
}

void LizardAI::Describe(engine::TypeBuilder<LizardAI>& t) {
  t.Field("agent", &LizardAI::agent);
  t.Field("NextDistance", &LizardAI::NextDistance);
  t.Field("Target", &LizardAI::Target);
  t.Field("stoppingDistance", &LizardAI::stoppingDistance);
  t.Field("anim", &LizardAI::anim);
  t.Field("NextDestinationTime", &LizardAI::NextDestinationTime);
  t.Field("EnemywalkSpeed", &LizardAI::EnemywalkSpeed);
  t.Field("View", &LizardAI::View);
  t.Field("ClawsHitBox", &LizardAI::ClawsHitBox);
  t.Field("ClawsDamage", &LizardAI::ClawsDamage).Range(0, 2000);
  t.Field("ClawsInterval", &LizardAI::ClawsInterval).Range(0.3, 10);
  t.Field("ClawsMask", &LizardAI::ClawsMask);
}

ENGINE_REGISTER(LizardAI);

}  // namespace game

#include "enemies/base_behaviour.h"

#include <string>

#include "enemies/ai_hit_box_damage.h"
#include "enemies/enemy_names.h"
#include "enemies/target_reach.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh.h"
#include "platform/packages/weapons/damage_record.h"
#include "platform/physics/constant_force.h"
#include "platform/packages/tween/tween.h"
#include "platform/physics/capsule_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "player/handler.h"
#include "player/minimap_marker.h"
#include "player/player_messages.h"

namespace game {

namespace {
// Lower bound of the random pause after an attack pass. AttackDelay is the upper one, so a delay
// of 3 gives pauses between 1 and 3 seconds.
constexpr float kShortestAttackPause = 1;  // seconds
constexpr float kBarTweenSeconds = 0.25f;
// Added to the enemy's own position, so the explosion appears above its origin.
constexpr float kExplosionHeight = 3.0f;
}  // namespace

// ---- Creation and enabling --------------------------------------------------------------------

void BaseBehaviour::Awake() {
  // References set in the scene win; the lookup fills only the empty ones.
  if (!Anim) Anim = GetComponent<engine::Animator>();
  if (!Agent) Agent = GetComponent<engine::NavMeshAgent>();
  if (!View) View = GetComponent<FieldOfView>();
  if (engine::Animator* anim = Anim.Get()) anim->SetSpeed(AnimationSpeed);
  if (engine::NavMeshAgent* agent = Agent.Get()) agent->SetSpeed(Speed);
  if (FieldOfView* view = View.Get()) view->viewRadius = DetectionRange;
  // The ragdoll is prepared and frozen; nothing turns it on.
  if (!useAnimation || Pelvis) {
    if (engine::GameObject* pelvis = Pelvis.Get()) {
      body.clear();
      Col.clear();
      for (engine::RigidBody* b : pelvis->GetComponentsInChildren<engine::RigidBody>(true)) body.emplace_back(b);
      for (engine::Collider* c : pelvis->GetComponentsInChildren<engine::Collider>(true)) Col.emplace_back(c);
      if (auto* push = pelvis->GetComponent<engine::ConstantForce>()) push->SetEnabled(false);
    }
    RagdollActive(false);
  }
  // Covers an enemy whose AttackState starts as Patrol and so never passes through Rampage: its
  // first pass picks a destination at once.
  timer = wanderTimer;
}

void BaseBehaviour::OnEnable() {
  StartLoop();
  CollectHitBoxes();
  // The health held at enabling is what a full bar stands for. RecieveDamage divides by it, so
  // this has to be set before the first hit.
  MaxHealth = Health;
  if (engine::Image* bar = FG.Get()) bar->SetFillAmount(1);
}

namespace {
// Active below `root` by its own switches: while `root` is being enabled its children may not yet
// read as active in the hierarchy.
bool ActiveBelow(const engine::GameObject& object, const engine::GameObject& root) {
  // The walk stops before `root`, whose own switch is not tested.
  for (const engine::GameObject* o = &object; o && o != &root; o = o->Parent())
    if (!o->ActiveSelf()) return false;
  return true;
}
}  // namespace

// Both lists grow by one entry per hit box, even when it has no collider: the null entry keeps
// HitBox[i] and HitBoxDamageCache[i] on the same body part, which AIAttackBehaviour relies on.
void BaseBehaviour::CollectHitBoxes() {
  HitBox.clear();
  HitBoxDamageCache.clear();
  for (AIHitBoxDamage* hitBox : gameObject().GetComponentsInChildren<AIHitBoxDamage>(true)) {
    // The search takes in inactive objects, so parts that are switched off themselves have to be
    // left out here.
    if (!ActiveBelow(hitBox->gameObject(), gameObject())) continue;
    engine::Collider* volume = hitBox->GetComponent<engine::Collider>();
    // Closed until an attack state opens it; otherwise touching the enemy would count as a contact
    // volume between attacks.
    if (volume) volume->SetEnabled(false);
    HitBox.emplace_back(volume);
    HitBoxDamageCache.emplace_back(hitBox);
  }
}

// Bodies and colliders switch together: a kinematic body is not moved by forces, so `false` leaves
// the bones to the animation.
void BaseBehaviour::RagdollActive(bool active) {
  for (const auto& b : body)
    if (engine::RigidBody* rb = b.Get()) rb->SetKinematic(!active);
  for (const auto& c : Col)
    if (engine::Collider* volume = c.Get()) volume->SetEnabled(active);
}

// ---- Requesting a state -----------------------------------------------------------------------

bool BaseBehaviour::ChangeState(State NextState) {
  // 1. The first switched-off row for this state sends the request on to the following row.
  for (size_t i = 0; i < StateConditions.size(); ++i) {
    // `value` true lets the state through. With the rows Idle on, Rampage off, Patrol on, a
    // request for Rampage stops at the second row and goes on as a request for Patrol, which is
    // taken.
    const UsingState& row = StateConditions[i];
    if (row.StateToWork != NextState || row.value) continue;
    // The following row's state is tested in the same way, so neighbouring switched-off rows are
    // skipped one after another. A switched-off last row has no successor: the request is dropped
    // and AttackState stays as it was.
    if (i + 1 < StateConditions.size()) ChangeState(StateConditions[i + 1].StateToWork);
    return true;
  }
  // 2. No row stands in the way: the state is taken.
  AttackState = NextState;
  return false;
}

void BaseBehaviour::UpdateState(State NextState) { ChangeState(NextState); }

// ---- The behaviour loop -----------------------------------------------------------------------

void BaseBehaviour::StartLoop() {
  isStarted = true;
  // One loop at a time: a loop paused by the special attack picks up again by itself.
  if (!LoopRunning()) loop_ = StartRoutine(UpdateEnum());
}

// The handle alone does not tell: loop_ is cleared only where UpdateEnum runs to its end, so the
// scheduler is asked as well.
bool BaseBehaviour::LoopRunning() const { return loop_ && world().routines().IsRunning(loop_); }

engine::Routine BaseBehaviour::UpdateEnum() {
  // Tested once per pass, after the wait, so clearing isStarted does not interrupt a wait already
  // begun.
  while (isStarted) {
    float wait = UpdateDelay;
    // A handler's request takes effect on the next pass: Idle asks for Rampage, and Rampage runs
    // one UpdateDelay later. Every case but Attack calls StopAttack first, so the attack flags are
    // lowered whichever way the enemy left the attack.
    switch (AttackState) {
      case State::Idle: StopAttack(); Idle(); break;
      case State::Rampage: StopAttack(); Rampage(); break;
      case State::Patrol: StopAttack(); Patrol(); break;
      case State::Chase: StopAttack(); Chase(); break;
      case State::Attack:
        StartAttack();
        // The pause also applies when this pass has already asked for Chase, so the chase begins
        // after it.
        wait = engine::Random::Range(kShortestAttackPause, AttackDelay);
        break;
      case State::Dead: StopAttack(); Dead(); break;
    }
    co_await engine::WaitForSeconds(wait);
  }
  // Forgets the finished routine, so StartLoop can start a new one.
  loop_ = {};
}

// ---- The states -------------------------------------------------------------------------------

void BaseBehaviour::Idle() {
  // Idle lasts one pass, unless Rampage is switched off in the table's last row: the request is
  // then dropped and the enemy stays idle.
  if (engine::Animator* anim = Anim.Get()) anim->Play(IdleState);
  UpdateState(State::Rampage);
}

void BaseBehaviour::Rampage() {
  timer = wanderTimer;  // the first patrol pass picks a destination
  UpdateState(State::Patrol);
}

void BaseBehaviour::Patrol() {
  if (engine::NavMeshAgent* agent = Agent.Get()) {
    agent->SetEnabled(true);
    // Attack leaves the agent stopped, and a stopped agent would not walk to the new destination.
    if (agent->IsStopped()) agent->Resume();
  }
  if (engine::Animator* anim = Anim.Get()) anim->Play(WalkState);
  timer += engine::Time::DeltaTime();
  if (timer >= wanderTimer) {
    if (engine::NavMeshAgent* agent = Agent.Get()) agent->SetSpeed(Speed);
    engine::NavMeshHit hit;
    // With wanderRadius 10 the wish lies up to 10 units away. The sample then looks for walkable
    // ground within 10 units of the wish, so the destination can be up to 20 units from the enemy.
    const engine::Vector3 wish = transform().Position() + engine::Random::InsideUnitSphere() * wanderRadius;
    // A failed sample keeps the old destination, and the timer stays due so the next pass retries.
    if (engine::NavMesh::SamplePosition(wish, hit, wanderRadius, engine::NavMesh::kAllAreas)) {
      SendAgentTo(hit.position);
      timer = 0;
    }
  }
  // A target in view ends the patrol even when a destination was just chosen.
  if (View && View->Target) UpdateState(State::Chase);
}

void BaseBehaviour::Chase() {
  engine::NavMeshAgent* agent = Agent.Get();
  if (agent && agent->IsStopped()) agent->Resume();
  engine::GameObject* target = View ? View->Target.Get() : nullptr;
  if (!target) {
    timer = wanderTimer;
    UpdateState(State::Patrol);
    if (View) View->SetEnabled(true);
    return;
  }
  if (engine::Animator* anim = Anim.Get()) anim->Play(WalkState);
  if (agent) agent->SetSpeed(Speed);
  SendAgentTo(target->transform().Position());
  if (ReachDistance(transform().Position(), *target) < AttackRange) {
    UpdateState(State::Attack);
    View->SetEnabled(false);  // the target stays fixed while the enemy attacks
  } else {
    UpdateState(State::Chase);
  }
}

void BaseBehaviour::StartAttack() {
  engine::Animator* anim = Anim.Get();
  // Repeated attack passes leave the flags alone until ResetAnimator has lowered kAttackEnter; the
  // next pass then raises it again.
  if (anim && !anim->GetBool(kAttackEnter)) {
    anim->SetBool(kAttackEnter, true);
    anim->SetBool(kAttackExit, false);
  }
  Attack();
  // As many seconds as clips play on the base layer (one second for a single clip).
  if (anim) Invoke(kResetAnimator, static_cast<float>(anim->GetClipCount(0)));
}

void BaseBehaviour::Attack() {
  engine::NavMeshAgent* agent = Agent.Get();
  // 1.-3. Standing still with a random attack of three.
  if (agent) agent->SetSpeed(0);
  AttackNumber = engine::Random::Range(1, 3);
  if (engine::Animator* anim = Anim.Get()) anim->SetInteger(kAttackNumber, AttackNumber);
  if (agent && agent->Enabled()) agent->Stop();
  // 4. The special attack due later.
  if (useSpecial && !IsInvoking(kSpecialAttack)) Invoke(kSpecialAttack, SpecialAttackDelay);
  // 5. The target is gone, or its form was swapped out by a transformation.
  engine::GameObject* target = View ? View->Target.Get() : nullptr;
  if (!target || !target->ActiveInHierarchy()) {
    UpdateState(State::Chase);
    if (View) View->SetEnabled(true);
    return;
  }
  // 6. Facing the target.
  FaceTarget(*target);
  // 7. Out of reach: chase again.
  if (ReachDistance(transform().Position(), *target) > AttackRange) {
    UpdateState(State::Chase);
    View->SetEnabled(true);
    ResetAnimator();
  }
}

void BaseBehaviour::FaceTarget(const engine::GameObject& target) {
  engine::Vector3 direction = target.transform().Position() - transform().Position();
  // Without the height difference the enemy turns about the vertical axis and does not tilt
  // towards a higher or lower target.
  direction.y = 0;
  // A target straight above or below leaves no direction to look in, so the rotation is kept. The
  // limit is a squared length: 1e-8 corresponds to a distance of 0.0001.
  if (engine::math::SqrMagnitude(direction) < 1e-8f) return;
  transform().SetRotation(engine::math::LookRotation(direction, engine::math::Up()));
}

// Leaves kAttackExit as it is, so a later StopAttack still finds it false and raises it.
void BaseBehaviour::ResetAnimator() {
  AttackNumber = 0;
  if (engine::Animator* anim = Anim.Get()) {
    anim->SetInteger(kAttackNumber, 0);
    anim->SetBool(kAttackEnter, false);
  }
}

void BaseBehaviour::StopAttack() {
  engine::Animator* anim = Anim.Get();
  // Called on every pass outside Attack, so it does nothing once the exit flag is up. StartAttack
  // lowers that flag again.
  if (!anim || anim->GetBool(kAttackExit)) return;
  anim->SetBool(kAttackExit, true);
  anim->SetBool(kAttackEnter, false);
}

// ---- The special attack -----------------------------------------------------------------------

void BaseBehaviour::SpecialAttack() {
  StopAttack();
  isStarted = false;  // the loop ends when it next resumes, unless the fire throw is over by then
  specialUnderWay_ = true;
  if (engine::Animator* anim = Anim.Get()) anim->Play(SpecialState);
}

// The fire burns and its hit volume opens, armed with the special damage.
void BaseBehaviour::StartFireThrow() {
  if (engine::ParticleEffect* fire = SpecialParticle.Get()) fire->Play();
  if (AIHitBoxDamage* hitBox = SpecialHitBox.Get()) {
    hitBox->DamageAmount = SpecialDamage;
    hitBox->LayerNumber = EnemyLayer;
    hitBox->layerMask = EnemyLayerMask;
    hitBox->Attack = true;
    if (auto* volume = hitBox->GetComponent<engine::Collider>()) volume->SetEnabled(true);
  }
}

void BaseBehaviour::StopFireThrow() {
  specialUnderWay_ = false;
  if (engine::ParticleEffect* fire = SpecialParticle.Get()) fire->Stop();
  if (AIHitBoxDamage* hitBox = SpecialHitBox.Get()) {
    hitBox->Attack = false;
    if (auto* volume = hitBox->GetComponent<engine::Collider>()) volume->SetEnabled(false);
  }
  StartLoop();
}

// The blow itself does not pass through here: AIHitBoxDamage calls this and then sends the damage
// message to the opponent on its own.
void BaseBehaviour::GiveDamage(float Damage) { engine::Log::Info("Damage" + engine::Describe(engine::Arg(Damage))); }

// ---- Damage and death -------------------------------------------------------------------------

void BaseBehaviour::RecieveDamage(float DamageAmount) {
  // 1. The dead take no more damage, and are killed once.
  if (Health <= 0 || isDead) return;
  // 2. A hit does not restart the hit animation.
  engine::Animator* anim = Anim.Get();
  if (anim && !anim->GetCurrentStateInfo(0).IsName(kHitStateName)) anim->Play(HitState);
  // The hit cuts a fire throw off before its end: the fire and its hit volume go, the loop goes on.
  if (specialUnderWay_) StopFireThrow();
  // 3. Health lowered; the bar follows.
  Health -= DamageAmount;
  if (engine::Image* bar = FG.Get()) engine::Tween::Fill(*bar, Health / MaxHealth, kBarTweenSeconds);
  // 4. At 0: the kill reported, the marker hidden, the attack stopped, dead.
  if (Health > 0) return;
  if (Handler* handler = Handler::Instance.Get()) handler->OnLevelCompleteCondition();
  HideMinimapMarker(gameObject());
  StopAttack();
  Dead();
  UpdateState(State::Dead);
}

void BaseBehaviour::Dead() {
  // Both RecieveDamage and the loop's Dead case come here, the latter on every pass, so the events
  // and the explosion depend on this test to happen once.
  if (isDead) return;
  // 1. Dead once, told to listeners.
  isDead = true;
  EventDead.Raise();
  // 2. The explosion.
  if (engine::GameObject* explosion = expliosionParticles.Get()) {
    const engine::Vector3 at = transform().Position() + engine::Vector3(0, kExplosionHeight, 0);
    // The copy may be null or carry no particle effect; the death goes on either way.
    engine::GameObject* copy = world().Instantiate(*explosion, at, transform().Rotation());
    if (auto* effect = copy ? copy->GetComponent<engine::ParticleEffect>() : nullptr) effect->Play();
  }
  // 3. No more body volume, sight or walking.
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
  if (FieldOfView* view = View.Get()) view->SetEnabled(false);
  if (engine::NavMeshAgent* agent = Agent.Get()) agent->SetEnabled(false);
  // 4. The health bar hidden.
  if (engine::Image* bar = FG.Get())
    if (engine::GameObject* barRoot = bar->gameObject().Parent()) barRoot->SetActive(false);
  // 5. The death animation.
  if (engine::Animator* animator = Anim.Get()) animator->Play(DeadState);
  // 6. The body stays in the scene.
  StartRoutine(DelayCall(DelayTime));
}

// Listeners are told while the component is still enabled. Switching it off affects this component
// alone, not the object.
engine::Routine BaseBehaviour::DelayCall(float delay) {
  co_await engine::WaitForSeconds(delay);
  DelayedEventDead.Raise();
  SetEnabled(false);
}

// ---- Attack table lookups ---------------------------------------------------------------------

int BaseBehaviour::GiveIndex(const engine::AnimStateInfo& info) const {
  for (size_t i = 0; i < BaseAttackAnimationOverrideController.size(); ++i)
    if (info.IsName(engine::EnumName(BaseAttackAnimationOverrideController[i].ClipName))) return static_cast<int>(i);
  // Answers 0 both for the first row and for no match, so a caller must make sure the table is not
  // empty before indexing with it.
  return 0;
}

// The first hit box of the type wins when several share it. The result is also valid for HitBox,
// which CollectHitBoxes fills in step.
int BaseBehaviour::GiveIndex(ColliderType Type) const {
  for (size_t i = 0; i < HitBoxDamageCache.size(); ++i)
    if (const AIHitBoxDamage* hitBox = HitBoxDamageCache[i].Get(); hitBox && hitBox->Type == Type)
      return static_cast<int>(i);
  return 0;
}

// A destination for a missing or inactive agent is dropped without telling the caller, so Patrol
// resets its timer all the same.
void BaseBehaviour::SendAgentTo(engine::Vector3 destination) {
  engine::NavMeshAgent* agent = Agent.Get();
  if (agent && agent->IsActiveAndEnabled()) agent->SetDestination(destination);
}

// ---- Registration -----------------------------------------------------------------------------

void AnimationOverrideBaseAttack::Describe(engine::TypeBuilder<AnimationOverrideBaseAttack>& t) {
  t.Field("ClipName", &AnimationOverrideBaseAttack::ClipName);
  t.Field("Type", &AnimationOverrideBaseAttack::Type);
  t.Field("Damage", &AnimationOverrideBaseAttack::Damage);
}

void UsingState::Describe(engine::TypeBuilder<UsingState>& t) {
  t.Field("StateToWork", &UsingState::StateToWork);
  t.Field("NextState", &UsingState::NextState);
  t.Field("value", &UsingState::value);
}

void BaseBehaviour::Describe(engine::TypeBuilder<BaseBehaviour>& t) {
  t.Field("AttackState", &BaseBehaviour::AttackState);
  t.Field("UpdateDelay", &BaseBehaviour::UpdateDelay);
  t.Field("AnimationSpeed", &BaseBehaviour::AnimationSpeed);
  t.Field("Anim", &BaseBehaviour::Anim);
  t.Field("EnemyLayerMask", &BaseBehaviour::EnemyLayerMask);
  t.Field("EnemyLayer", &BaseBehaviour::EnemyLayer);
  t.Field("Speed", &BaseBehaviour::Speed);
  t.Field("Agent", &BaseBehaviour::Agent);
  t.Field("DetectionRange", &BaseBehaviour::DetectionRange);
  t.Field("AttackRange", &BaseBehaviour::AttackRange);
  t.Field("AttackDelay", &BaseBehaviour::AttackDelay);
  t.Field("View", &BaseBehaviour::View);
  t.Field("BaseAttackAnimationOverrideController", &BaseBehaviour::BaseAttackAnimationOverrideController);
  t.Field("IdleState", &BaseBehaviour::IdleState);
  t.Field("WalkState", &BaseBehaviour::WalkState);
  t.Field("DeadState", &BaseBehaviour::DeadState);
  t.Field("SpecialState", &BaseBehaviour::SpecialState);
  t.Field("HitState", &BaseBehaviour::HitState);
  t.Field("AttackNumber", &BaseBehaviour::AttackNumber);
  t.Field("useSpecial", &BaseBehaviour::useSpecial);
  t.Field("SpecialParticle", &BaseBehaviour::SpecialParticle);
  t.Field("SpecialHitBox", &BaseBehaviour::SpecialHitBox);
  t.Field("SpecialDamage", &BaseBehaviour::SpecialDamage).Range(0, 2000);
  t.Field("SpecialAttackDelay", &BaseBehaviour::SpecialAttackDelay);
  t.Field("StateConditions", &BaseBehaviour::StateConditions);
  t.Field("FG", &BaseBehaviour::FG);
  t.Field("Health", &BaseBehaviour::Health);
  t.Field("Pelvis", &BaseBehaviour::Pelvis);
  t.Field("useAnimation", &BaseBehaviour::useAnimation);
  t.Field("EventDead", &BaseBehaviour::EventDead);
  t.Field("DelayTime", &BaseBehaviour::DelayTime);
  t.Field("DelayedEventDead", &BaseBehaviour::DelayedEventDead);
  t.Field("wanderRadius", &BaseBehaviour::wanderRadius);
  t.Field("wanderTimer", &BaseBehaviour::wanderTimer);
  t.Field("expliosionParticles", &BaseBehaviour::expliosionParticles);
  t.Operation(kRecieveDamage, &BaseBehaviour::RecieveDamage);
  t.Operation(kDamage, &BaseBehaviour::RecieveDamage);
  t.Operation(kApplyDamage, &BaseBehaviour::RecieveDamage);
  // A projectile's hit: its damage record's amount.
  t.Operation(engine::kTakeDamage, &BaseBehaviour::RecieveDamage);
  t.Operation(kSpecialAttack, &BaseBehaviour::SpecialAttack);
  t.Operation(kResetAnimator, &BaseBehaviour::ResetAnimator);
  t.Operation(kStartFireThrow, &BaseBehaviour::StartFireThrow);
  t.Operation(kStopFireThrow, &BaseBehaviour::StopFireThrow);
}

ENGINE_REGISTER(BaseBehaviour);
ENGINE_REGISTER_RECORD(AnimationOverrideBaseAttack);
ENGINE_REGISTER_RECORD(UsingState);

}  // namespace game

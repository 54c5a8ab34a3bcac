#pragma once
// The brain of a walking enemy: a state machine ticked every `UpdateDelay` seconds. It idles,
// patrols between random points of the navigation mesh, chases what its field of view reports,
// attacks in melee below `AttackRange`, may break off into a timed special attack (a fire
// throw), and dies when its health runs out, reporting the kill to the form handler once.
// Every state request passes through the redirect table `StateConditions`, so content can switch
// a state off for one enemy. The attack animations open the hit boxes (AIAttackBehaviour).
#include <string>
#include <vector>

#include "enemies/enemy_state.h"
#include "enemies/field_of_view.h"
#include "platform/anim/animator.h"
#include "platform/anim/state_behaviour.h"
#include "platform/effects/particle_effect.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/call_list.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/image.h"
#include "player/collider_type.h"

namespace game {

class AIHitBoxDamage;

// The attack animation states of an enemy's graph, by name.
enum class AnimationNameAttack { Attack1, Attack2, Attack3 };
ENGINE_ENUM_NAMES(AnimationNameAttack, "Attack1", "Attack2", "Attack3")

// One row of the attack table: which attack state uses which hit box, for how much damage.
struct AnimationOverrideBaseAttack {
  ENGINE_RECORD(AnimationOverrideBaseAttack)
  AnimationNameAttack ClipName = AnimationNameAttack::Attack1;
  ColliderType Type = ColliderType::RightHand;
  float Damage = 0;
  static void Describe(engine::TypeBuilder<AnimationOverrideBaseAttack>& t);
};

// One row of the redirect table: a state with `value` false is not used; requests for it go to
// the state of the following row.
struct UsingState {
  ENGINE_RECORD(UsingState)
  State StateToWork = State::Idle;
  State NextState = State::Idle;  // kept with the content, not followed
  bool value = true;
  static void Describe(engine::TypeBuilder<UsingState>& t);
};

class BaseBehaviour : public engine::Behaviour {
  ENGINE_TYPE(BaseBehaviour, engine::Behaviour)
 public:
  // Set with the scene content.
  State AttackState = State::Idle;
  float UpdateDelay = 0;  // seconds between two ticks (0: every frame)
  float AnimationSpeed = 1;
  engine::Ref<engine::Animator> Anim;  // found at creation when not set
  engine::LayerMask EnemyLayerMask;    // opponents' layers, handed to hit boxes and bullets
  int EnemyLayer = 10;
  float Speed = 1;
  engine::Ref<engine::NavMeshAgent> Agent;  // found at creation when not set
  float DetectionRange = 200;
  float AttackRange = 20;
  float AttackDelay = 3;  // longest pause after an attack tick (the shortest is 1 second)
  engine::Ref<FieldOfView> View;  // found at creation when not set
  std::vector<AnimationOverrideBaseAttack> BaseAttackAnimationOverrideController;
  std::string IdleState = "Idle";
  std::string WalkState = "Walk";
  std::string DeadState = "Dead";
  std::string SpecialState = "Special";
  std::string HitState = "Hit";
  int AttackNumber = 0;
  bool useSpecial = false;
  float SpecialDamage = 300;
  engine::Ref<engine::ParticleEffect> SpecialParticle;
  // The fire throw's hit volume, open while the fire burns: it lands SpecialDamage once per throw
  // on the first opponent inside it, as a fist lands its attack's damage.
  engine::Ref<AIHitBoxDamage> SpecialHitBox;
  float SpecialAttackDelay = 2;
  std::vector<UsingState> StateConditions;
  std::vector<engine::Ref<engine::Collider>> HitBox;         // collected when enabled
  std::vector<engine::Ref<AIHitBoxDamage>> HitBoxDamageCache;  // same order as HitBox
  engine::Ref<engine::Image> FG;  // the health bar's fill
  float Health = 0;               // its scene value is the full health
  float MaxHealth = 0;
  bool isDead = false;
  engine::Ref<engine::GameObject> Pelvis;  // root of the ragdoll bones
  std::vector<engine::Ref<engine::RigidBody>> body;
  std::vector<engine::Ref<engine::Collider>> Col;
  bool useAnimation = false;
  engine::CallList EventDead;
  float DelayTime = 2;
  engine::CallList DelayedEventDead;
  bool isStarted = false;
  float wanderRadius = 0;
  float wanderTimer = 0;
  float timer = 0;
  engine::Ref<engine::GameObject> expliosionParticles;  // template of the death effect

  // The states' work, one pass each.
  virtual void Idle();
  virtual void Rampage();
  virtual void Patrol();
  virtual void Chase();
  virtual void Attack();
  virtual void Dead();
  virtual void RecieveDamage(float DamageAmount);

  // Requests a state through the redirect table; ChangeState tells whether it was redirected.
  void UpdateState(State NextState);
  bool ChangeState(State NextState);

  void StartAttack();
  void StopAttack();
  void ResetAnimator();
  void SpecialAttack();
  void StartFireThrow();
  void StopFireThrow();
  // Writes "Damage<amount>" to the log: the damage of a melee hit or of the special attack.
  void GiveDamage(float Damage);
  void RagdollActive(bool active);

  // Attack table lookups for the attack animations' hit boxes.
  int GiveIndex(const engine::AnimStateInfo& info) const;
  int GiveIndex(ColliderType Type) const;

  // Whether a behaviour loop is running (at most one ever does).
  bool LoopRunning() const;

  static void Describe(engine::TypeBuilder<BaseBehaviour>& t);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool specialUnderWay_ = false;  // from the special attack until its fire throw is over
  engine::Routine UpdateEnum();
  engine::Routine DelayCall(float delay);
  void StartLoop();
  static engine::Vector3 RandomNavSphere(engine::Vector3 origin, float dist, int layermask);
  void SendAgentTo(engine::Vector3 destination);
  void FaceTarget(const engine::GameObject& target);
  void CollectHitBoxes();

  engine::RoutineHandle loop_;
};

}  // namespace game

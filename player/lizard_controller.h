#pragma once
// The lizard form's controller. A virtual stick walks and turns the lizard's rigid body directly
// (no root motion): forward speed and turn rate both scale with the body's mass. A ray under the
// lizard tells whether it stands; in the air it falls at the constant `gravitymultiplier`. Two
// attacks, each behind a cooling-down button: the fire breath (an effect after `AnimWait`, and
// the launchers fired by the clip's "OnFire" event) and the claws (the hit volume `Col` opened
// after `ClawsAnimWait`, closed by its first contact). Their timing runs on the form handler,
// which also ends the attack lock: while either flag is set the lizard neither walks nor plays
// its walk, and stands where it is (only a fall moves it), for 1.5 seconds after a press. On
// the ground it settles onto the ground the probe found, not above it.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/packages/weapons/weapon_launcher.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"

namespace game {

class LizardController : public engine::Behaviour {
  ENGINE_TYPE(LizardController, engine::Behaviour)
 public:
  static constexpr float kForwardMin = -0.5f;  // backwards at most half speed
  static constexpr float kForwardMax = 1.0f;
  static constexpr float kDampTime = 0.1f;     // of the walk parameters, seconds
  static constexpr float kProbeLift = 0.15f;   // the ground ray starts this far above the feet
  static constexpr float kRestHeight = 0.01f;  // standing higher than this above the ground, it settles

  // This frame's input: forward (the axis "Vertical", clamped) and turn (the axis "Horizontal").
  float Horizontal = 0;
  float Vertical = 0;
  // Set with the scene content.
  engine::Ref<engine::Animator> Lizard_Anim;  // when not set, found at start on this object or below
  float TurnSpeed = 0;
  bool IsGrounded = false;  // the last ground probe
  float m_GroundCheckDistance = 0;
  float gravitymultiplier = 0;   // fall speed in the air, units per second
  float ButtonActivateTime = 0;  // cool-down of both buttons after their effect starts
  engine::Ref<engine::Button> FireAttack;
  engine::Ref<engine::GameObject> Prefab;  // the fire effect
  engine::Ref<engine::GameObject> Point;   // where the fire effect appears
  std::vector<engine::Ref<engine::WeaponLauncher>> _Launcher;
  float AnimWait = 0;
  engine::Ref<engine::BoxCollider> Col;  // the claws' hit volume
  engine::Ref<engine::Button> ClawsAttackButton;
  float ClawsAnimWait = 0;
  float ClawsDamage = 200;  // of a claws swipe that lands, 1..2000
  engine::LayerMask _Mask;  // layers that take the lizard's contacts
  engine::Ref<engine::AudioSource> Firebreath;
  engine::Ref<engine::AudioSource> ShootSound;
  // Attack locks, cleared by the form handler's BoolCheck.
  bool FireAttacking = false;
  bool ClawsAttacking = false;

  void specialAttack();  // the fire-breath button
  void OnClawsAttack();  // the claws button
  void OnFire();         // the fire-breath clip's event

  engine::RigidBody* Body() const { return body_.Get(); }

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeBuilder<LizardController>& t);

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  bool Attacking() const { return FireAttacking || ClawsAttacking; }
  void Move(engine::RigidBody& body, float dt);
  // Whether the lizard stands (IsGrounded), and how far above the ground its feet are then.
  float ProbeGround();

  engine::Ref<engine::RigidBody> body_;
};

// On the lizard's model, where its graph plays: passes the fire-breath clip's event up to the
// controller.
class LizardAnimationEvents : public engine::Behaviour {
  ENGINE_TYPE(LizardAnimationEvents, engine::Behaviour)
 public:
  void OnFire();
  static void Describe(engine::TypeBuilder<LizardAnimationEvents>& t);
};

}  // namespace game

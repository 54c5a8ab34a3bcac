#pragma once
// The motor of the robot form. Once per physics step the character input calls Move with a
// world-space move direction, a crouch flag and a jump flag; the motor turns the robot, starts
// jumps, pulls it down harder while airborne, shapes its capsule for crouching and feeds the
// animation graph. The ground speed itself comes from the animation's root motion, which the
// motor turns into the rigid body's velocity while grounded. It also shows the melee and aim
// buttons only while the robot stands on the ground, and opens the melee hit box when the attack
// animation asks for it.
#include "platform/anim/animator.h"
#include "platform/anim/animator_hooks.h"
#include "platform/core/math.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace game {

class RobotAttacks;

class TPCharacter : public engine::Behaviour, public engine::AnimatorMoveReceiver {
  ENGINE_TYPE(TPCharacter, engine::Behaviour)
 public:
  // Set with the scene content.
  float m_MovingTurnSpeed = 360;      // degrees per second per radian of turn, at full forward
  float m_StationaryTurnSpeed = 180;  // the same when not moving forward
  // The fastest the robot turns, degrees per second of game time; reached from a turn of 45
  // degrees of the move direction up.
  float m_MaxTurnSpeed = 180;
  float m_JumpPower = 12;             // upward speed of a jump
  float m_GravityMultiplier = 2;      // gravity scale while airborne (1..4)
  float m_RunCycleLegOffset = 0.2f;   // phase offset picking the leading leg of a jump
  float m_MoveSpeedMultiplier = 1;    // scale of the root-motion displacement
  float m_AnimSpeedMultiplier = 1;    // playback speed while moving on the ground
  float m_GroundCheckDistance = 0.1f;  // length of the ground probe; changes at run time
  float m_MaxStepHeight = 0.45f;      // a ledge up to this high is climbed by walking into it
  engine::LayerMask Mask;             // what counts as ground
  bool CanUseSprint = false;          // the sprint button scales the move vector
  engine::Ref<RobotAttacks> Attack;
  engine::Ref<engine::GameObject> Zoom;
  engine::Ref<engine::GameObject> Kick;
  engine::Ref<engine::GameObject> punch;

  // Run-time state.
  bool m_IsGrounded = false;

  // One motor step: `move` is a world-space direction whose length is the speed fraction.
  void Move(engine::Vector3 move, bool crouch, bool jump);
  // How far the controls ask to turn (0..1, the stick's sideways tilt): the share of the turn
  // speed cap open to the next steps; 1 unless the controls say otherwise.
  void SetTurnInput(float share) { m_TurnInput = engine::math::Clamp01(share); }
  // While aiming: the strafe blend instead of walking, and walking decaying to rest.
  void StrafeMotion(float turn, float forward);
  void ResetAnimator();
  bool UseSprint() const { return CanUseSprint; }
  // Called by the punch and kick clips at the moment of impact.
  void EnableCollider();

  void OnAnimatorMove(engine::Animator& animator) override;

  // For inspection.
  float TurnAmount() const { return m_TurnAmount; }
  float ForwardAmount() const { return m_ForwardAmount; }
  bool Crouching() const { return m_Crouching; }
  engine::Vector3 GroundNormal() const { return m_GroundNormal; }

  static void Describe(engine::TypeBuilder<TPCharacter>& t);

 protected:
  void Start() override;

 private:
  static constexpr float k_Half = 0.5f;

  // The steps of Move, in the order it calls them.
  void CheckGroundStatus();
  void ApplyExtraTurnRotation();
  void HandleGroundedMovement(bool crouch, bool jump);
  void HandleAirborneMovement();
  // Walking into a ledge no higher than m_MaxStepHeight lifts the robot onto it, a little each
  // step; true while it climbs.
  bool ClimbStep();
  // No grip on walls in the air (a jump slides up a ledge's side), the body's own on the ground.
  void GripFor(bool grounded);
  void ScaleCapsuleForCrouching(bool crouch);
  void PreventStandingInLowHeadroom();
  void UpdateAnimator(engine::Vector3 move);

  // Whether something is over the robot's head, up to its standing height.
  bool HeadroomBlocked() const;
  void ShowGroundButtons(bool shown);
  bool Ready() const;

  engine::Ref<engine::RigidBody> m_Rigidbody;
  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<engine::CapsuleCollider> m_Capsule;
  float m_OrigGroundCheckDistance = 0.1f;
  bool m_LastTurnLeft = false;
  bool m_Climbing = false;
  float m_ClimbTop = 0;      // the height of the ledge being climbed
  float m_ClimbSeconds = 0;  // since the climb began
  float m_GroundFriction = -1;  // the body's own friction, kept while the robot is in the air
  float m_TurnInput = 1;
  float m_TurnAmount = 0;
  float m_ForwardAmount = 0;
  engine::Vector3 m_GroundNormal{0, 1, 0};
  float m_CapsuleHeight = 0;
  engine::Vector3 m_CapsuleCenter{0};
  bool m_Crouching = false;
  mutable bool reportedMissing_ = false;
};

}  // namespace game

// The robot's motor: one step per physics step, in the order Move lists.
#include "player/tp_character.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/time/clock.h"
#include "player/player_messages.h"
#include "player/robot_attacks.h"
#include "player/robot_names.h"

namespace game {

namespace {
constexpr float kDampTime = 0.1f;
// The ground probe starts this far above the bottom of the capsule's lower cap.
constexpr float kProbeLift = 0.1f;
// Probe lengths at take-off and while rising.
constexpr float kTakeOffProbe = 0.1f;
constexpr float kRisingProbe = 0.01f;
// A move direction this far round from the facing (radians) turns at the full turn speed.
constexpr float kFullTurnAngle = 0.785398f;
// Climbing a ledge: forward this much at least; the feet's probe this far up, reaching this far
// past the capsule; the top looked for this far past the face and this much over the step's
// height; a face steeper than this (the normal's upward part) is a wall; rising this fast.
constexpr float kClimbForward = 0.05f;
constexpr float kClimbFeet = 0.05f;
constexpr float kClimbReach = 0.25f;
constexpr float kClimbInset = 0.1f;
constexpr float kClimbClearance = 0.05f;
constexpr float kWallNormalY = 0.3f;
constexpr float kClimbSpeed = 4;
constexpr float kClimbForwardSpeed = 1.5f;
constexpr float kClimbSeconds = 0.6f;  // a climb that has not arrived by then gives up
// In the air, pressing forward keeps at least this speed (metres per second), reached at this
// acceleration.
constexpr float kAirForwardSpeed = 2;
constexpr float kAirAcceleration = 10;
// A move direction within this tangent of straight back counts as straight back.
constexpr float kStraightBack = 1e-3f;
}  // namespace

void TPCharacter::Start() {
  // 1. The animation state machine, the rigid body and the capsule on this object.
  m_Animator = GetComponent<engine::Animator>();
  m_Rigidbody = GetComponent<engine::RigidBody>();
  m_Capsule = GetComponent<engine::CapsuleCollider>();
  if (!Ready()) return;
  // 2. The standing shape.
  m_CapsuleHeight = m_Capsule->Height();
  m_CapsuleCenter = m_Capsule->Center();
  // 3. Turning is the motor's job, not the simulation's.
  m_Rigidbody->SetFreezeRotation(true);
  // 4. The probe length to come back to after a jump.
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

bool TPCharacter::Ready() const {
  if (m_Animator && m_Rigidbody && m_Capsule) return true;
  if (!reportedMissing_) {
    reportedMissing_ = true;
    engine::Log::Error(gameObject().Name() +
                       " needs an Animator, a RigidBody and a CapsuleCollider for TPCharacter in the inspector !");
  }
  return false;
}

void TPCharacter::Move(engine::Vector3 move, bool crouch, bool jump) {
  if (!Ready()) return;
  // 1. No faster than full speed.
  if (engine::math::Magnitude(move) > 1) move = engine::math::Normalized(move);
  // 2. Into the robot's own frame.
  move = transform().InverseTransformDirection(move);
  // 3. Ground first: the rest depends on it.
  CheckGroundStatus();
  // 4. Along the ground.
  move = engine::math::ProjectOnPlane(move, m_GroundNormal);
  // 5. How far to turn and how fast to go.
  m_TurnAmount = std::atan2(move.x, move.z);
  // Straight back turns the robot round the way it already turns (rightwards from rest), not
  // left or right by the rounding of the move direction.
  if (move.z < 0 && std::fabs(move.x) < kStraightBack * -move.z)
    m_TurnAmount = m_LastTurnLeft ? -std::fabs(m_TurnAmount) : std::fabs(m_TurnAmount);
  if (std::fabs(m_TurnAmount) > 1e-3f) m_LastTurnLeft = m_TurnAmount < 0;
  m_ForwardAmount = move.z;
  // 6. The turn the animation alone would be too slow for.
  ApplyExtraTurnRotation();
  // 7. Jumps from the ground, extra pull in the air; a ledge walked into is climbed.
  m_Climbing = (m_IsGrounded || m_Climbing) && !jump && ClimbStep();
  if (m_IsGrounded)
    HandleGroundedMovement(crouch, jump);
  else if (!m_Climbing)
    HandleAirborneMovement();
  GripFor(m_IsGrounded);
  // 8. The capsule: crouched, or standing where there is room.
  ScaleCapsuleForCrouching(crouch);
  PreventStandingInLowHeadroom();
  // 9. The animation follows.
  UpdateAnimator(move);
}

void TPCharacter::CheckGroundStatus() {
  // 1.-2. A sphere of half the capsule's radius cast straight down from just above the feet.
  const float radius = m_Capsule->Radius();
  const engine::Vector3 origin = transform().Position() + engine::math::Up() * (radius + kProbeLift);
  engine::RaycastHit hit;
  const bool hitGround =
      engine::Physics::SphereCast(origin, radius * 0.5f, engine::math::Down(), m_GroundCheckDistance, hit, Mask);
  if (hitGround) {
    // 3. On the ground: the animation moves the robot.
    m_GroundNormal = hit.normal;
    m_IsGrounded = true;
    m_Animator->SetApplyRootMotion(true);
  } else {
    // 4. In the air: the body keeps its velocity.
    m_IsGrounded = false;
    m_GroundNormal = engine::math::Up();
    m_Animator->SetApplyRootMotion(false);
  }
  // 5. The melee and aim buttons only on the ground.
  ShowGroundButtons(m_IsGrounded);
}

bool TPCharacter::ClimbStep() {
  if (m_ForwardAmount <= kClimbForward || m_Crouching) return false;
  const engine::Vector3 position = m_Rigidbody->Position();
  engine::Vector3 forward = transform().Forward();
  forward.y = 0;
  if (engine::math::Magnitude(forward) < 1e-3f) return false;
  forward = engine::math::Normalized(forward);
  if (m_Climbing) {
    // Climbing on: until the robot stands on the top, or for kClimbSeconds at most.
    m_ClimbSeconds += engine::Time::DeltaTime();
    if (m_ClimbSeconds > kClimbSeconds || (m_IsGrounded && position.y >= m_ClimbTop - kClimbClearance)) return false;
  } else {
    // 1. Something in the way at the feet, a wall rather than a slope.
    const float radius = m_Capsule->Radius();
    engine::RaycastHit wall;
    const engine::Vector3 feet = position + engine::math::Up() * kClimbFeet;
    if (!engine::Physics::Raycast(feet, forward, radius + kClimbReach, wall, Mask, engine::QueryTriggers::Ignore) ||
        std::fabs(wall.normal.y) > kWallNormalY)
      return false;
    // 2. Its top within a step's height, found straight down just past its face.
    const engine::Vector3 over = feet + forward * (wall.distance + kClimbInset) +
                                 engine::math::Up() * (m_MaxStepHeight + kClimbClearance - kClimbFeet);
    engine::RaycastHit top;
    if (!engine::Physics::Raycast(over, engine::math::Down(), m_MaxStepHeight + kClimbClearance, top, Mask,
                                  engine::QueryTriggers::Ignore))
      return false;
    const float rise = top.point.y - position.y;
    if (rise <= kClimbFeet || rise > m_MaxStepHeight || top.normal.y < 1 - kWallNormalY) return false;
    // 3. Room to stand up there.
    const uint32_t others = engine::Physics::kAllLayers & ~(1u << gameObject().Layer());
    if (engine::Physics::Raycast(top.point + engine::math::Up() * kClimbClearance, engine::math::Up(),
                                 m_CapsuleHeight, others, engine::QueryTriggers::Ignore))
      return false;
    m_ClimbTop = top.point.y;
    m_ClimbSeconds = 0;
  }
  // 4. Up to just over the top, no faster than kClimbSpeed, and on towards it (the ledge's face
  //    has stopped the walk); no fall meanwhile.
  const float lift = engine::math::Clamp(m_ClimbTop + kClimbClearance - position.y, 0.0f,
                                         kClimbSpeed * engine::Time::DeltaTime());
  m_Rigidbody->SetPosition(position + engine::math::Up() * lift);
  const engine::Vector3 v = m_Rigidbody->Velocity();
  const float along = std::max(glm::dot(v, forward), kClimbForwardSpeed * m_ForwardAmount);
  m_Rigidbody->SetVelocity(forward * along);
  return true;
}

void TPCharacter::GripFor(bool grounded) {
  if (m_GroundFriction < 0) m_GroundFriction = m_Rigidbody->Friction();
  m_Rigidbody->SetFriction(grounded ? m_GroundFriction : 0.0f);
}

void TPCharacter::ShowGroundButtons(bool shown) {
  for (const engine::Ref<engine::GameObject>& button : {Kick, punch, Zoom})
    if (engine::GameObject* o = button.Get()) o->SetActive(shown);
}

void TPCharacter::ApplyExtraTurnRotation() {
  // 1. Faster turns at full speed than standing still. The motor alone turns the robot, once
  //    per physics step, so that a turn takes the same game time at any frame rate.
  const float turnSpeed = engine::math::Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
  const float wanted = m_TurnAmount * turnSpeed;
  // 2. No faster than the cap, which a small turn (of the move direction, or of the stick) only
  //    partly opens.
  const float cap = m_MaxTurnSpeed * m_TurnInput * engine::math::Clamp01(std::fabs(m_TurnAmount) / kFullTurnAngle);
  const float total = engine::math::Clamp(wanted, -cap, cap);
  transform().Rotate(engine::Vector3(0, total * engine::Time::DeltaTime(), 0));
}

void TPCharacter::HandleGroundedMovement(bool crouch, bool jump) {
  if (!jump || crouch) return;
  if (!m_Animator->GetCurrentStateInfo(0).IsName(robot::kGroundedState)) return;
  // 1. Up, keeping the ground speed.
  const engine::Vector3 v = m_Rigidbody->Velocity();
  m_Rigidbody->SetVelocity({v.x, m_JumpPower, v.z});
  // 2. Off the ground at once.
  m_IsGrounded = false;
  m_Animator->SetApplyRootMotion(false);
  // 3. A short probe at take-off.
  m_GroundCheckDistance = kTakeOffProbe;
}

void TPCharacter::HandleAirborneMovement() {
  // 1. The extra pull: with a multiplier of 2 the effective gravity doubles, whatever the
  // robot's mass (an acceleration, not a force the mass would water down).
  const engine::Vector3 g = engine::Physics::Gravity();
  m_Rigidbody->AddForce(g * m_GravityMultiplier - g, engine::ForceMode::Acceleration);
  // 2. A short probe while rising, so that the ground just left is not caught again.
  m_GroundCheckDistance = m_Rigidbody->Velocity().y < 0 ? m_OrigGroundCheckDistance : kRisingProbe;
  // 3. Pressing forward carries the robot on at a walk at least (a jump from against a ledge
  //    lands on top of it, not back at its foot).
  engine::Vector3 forward = transform().Forward();
  forward.y = 0;
  if (m_ForwardAmount <= 0 || engine::math::Magnitude(forward) < 1e-3f) return;
  forward = engine::math::Normalized(forward);
  const engine::Vector3 v = m_Rigidbody->Velocity();
  const float along = glm::dot(v, forward);
  const float wanted = m_ForwardAmount * kAirForwardSpeed;
  if (along < wanted)
    m_Rigidbody->SetVelocity(v + forward * std::min(wanted - along, kAirAcceleration * engine::Time::DeltaTime()));
}

void TPCharacter::ScaleCapsuleForCrouching(bool crouch) {
  if (m_IsGrounded && crouch) {
    if (m_Crouching) return;
    m_Capsule->SetHeight(m_Capsule->Height() * k_Half);
    m_Capsule->SetCenter(m_Capsule->Center() / 2.0f);
    m_Crouching = true;
    return;
  }
  // Stand up only where there is room.
  if (HeadroomBlocked()) {
    m_Crouching = true;
    return;
  }
  m_Capsule->SetHeight(m_CapsuleHeight);
  m_Capsule->SetCenter(m_CapsuleCenter);
  m_Crouching = false;
}

void TPCharacter::PreventStandingInLowHeadroom() {
  if (!m_Crouching && HeadroomBlocked()) m_Crouching = true;
}

bool TPCharacter::HeadroomBlocked() const {
  // Every layer but the robot's own: the probe starts inside its capsule.
  const uint32_t layers = engine::Physics::kAllLayers & ~(1u << gameObject().Layer());
  const float r = m_Capsule->Radius() * k_Half;
  const engine::Vector3 origin = m_Rigidbody->Position() + engine::math::Up() * r;
  engine::RaycastHit hit;
  return engine::Physics::SphereCast(origin, r, engine::math::Up(), m_CapsuleHeight - r, hit, layers,
                                     engine::QueryTriggers::Ignore);
}

void TPCharacter::UpdateAnimator(engine::Vector3 move) {
  engine::Animator& anim = *m_Animator;
  const float dt = engine::Time::DeltaTime();
  // 1. Speed and turn, smoothed.
  anim.SetFloat(robot::kForward, m_ForwardAmount, kDampTime, dt);
  anim.SetFloat(robot::kTurn, m_TurnAmount, kDampTime, dt);
  // 2. Crouch and ground flags.
  anim.SetBool(robot::kCrouch, m_Crouching);
  anim.SetBool(robot::kOnGround, m_IsGrounded);
  // 3. The vertical speed drives the jump and fall poses.
  if (!m_IsGrounded) anim.SetFloat(robot::kJump, m_Rigidbody->Velocity().y);
  // 4. The leg in front at this point of the run cycle leads the jump.
  const float runCycle =
      engine::math::Repeat(anim.GetCurrentStateInfo(0).normalizedTime + m_RunCycleLegOffset, 1);
  const float jumpLeg = (runCycle < k_Half ? 1.0f : -1.0f) * m_ForwardAmount;
  if (m_IsGrounded) anim.SetFloat(robot::kJumpLeg, jumpLeg);
  // 5. Moving on the ground plays at the tuned speed, else at normal speed.
  const bool moving = m_IsGrounded && engine::math::Magnitude(move) > 0;
  anim.SetSpeed(moving ? m_AnimSpeedMultiplier : 1.0f);
}

void TPCharacter::OnAnimatorMove(engine::Animator& animator) {
  const float dt = engine::Time::DeltaTime();
  if (!m_IsGrounded || dt <= 0 || !m_Rigidbody) return;
  // The animation's ground speed, keeping the body's vertical speed.
  const engine::Vector3 v = animator.DeltaPosition() * m_MoveSpeedMultiplier / dt;
  m_Rigidbody->SetVelocity({v.x, m_Rigidbody->Velocity().y, v.z});
  // The turn clips' own rotation is left out: the motor turns the robot (ApplyExtraTurnRotation).
}

void TPCharacter::StrafeMotion(float turn, float forward) {
  if (!m_Animator) return;
  const float dt = engine::Time::DeltaTime();
  m_Animator->SetFloat(robot::kStrafeForward, forward, kDampTime, dt);
  m_Animator->SetFloat(robot::kStrafeTurn, turn, kDampTime, dt);
}

void TPCharacter::ResetAnimator() {
  if (!m_Animator) return;
  const float dt = engine::Time::DeltaTime();
  m_Animator->SetFloat(robot::kForward, 0, kDampTime, dt);
  m_Animator->SetFloat(robot::kTurn, 0, kDampTime, dt);
}

void TPCharacter::EnableCollider() {
  RobotAttacks* attacks = Attack.Get();
  if (!attacks || !attacks->collider) {
    engine::Log::Error("Hit box of " + gameObject().Name() + " has not been assigned in the inspector !");
    return;
  }
  attacks->collider->SetEnabled(true);
}

void TPCharacter::Describe(engine::TypeBuilder<TPCharacter>& t) {
  t.Field("m_MovingTurnSpeed", &TPCharacter::m_MovingTurnSpeed);
  t.Field("m_StationaryTurnSpeed", &TPCharacter::m_StationaryTurnSpeed);
  t.Field("m_MaxTurnSpeed", &TPCharacter::m_MaxTurnSpeed);
  t.Field("m_JumpPower", &TPCharacter::m_JumpPower);
  t.Field("m_GravityMultiplier", &TPCharacter::m_GravityMultiplier).Range(1, 4);
  t.Field("m_RunCycleLegOffset", &TPCharacter::m_RunCycleLegOffset);
  t.Field("m_MoveSpeedMultiplier", &TPCharacter::m_MoveSpeedMultiplier);
  t.Field("m_AnimSpeedMultiplier", &TPCharacter::m_AnimSpeedMultiplier);
  t.Field("m_GroundCheckDistance", &TPCharacter::m_GroundCheckDistance);
  t.Field("m_MaxStepHeight", &TPCharacter::m_MaxStepHeight);
  t.Field("Mask", &TPCharacter::Mask);
  t.Field("CanUseSprint", &TPCharacter::CanUseSprint);
  t.Field("Attack", &TPCharacter::Attack);
  t.Field("Zoom", &TPCharacter::Zoom);
  t.Field("Kick", &TPCharacter::Kick);
  t.Field("punch", &TPCharacter::punch);
  t.Operation(kEnableCollider, &TPCharacter::EnableCollider);
}

ENGINE_REGISTER(TPCharacter);

}  // namespace game

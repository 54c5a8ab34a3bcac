/*
 * On each IK callback, turns the shared aiming state and each hand's own target into animator
 * goals, so one hand can reach while the other, lacking a target, stays with the animation.
 */
#include "player/ik_control.h"

#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "player/aim_n_shoot.h"

namespace game {

namespace {
void Reach(engine::Animator& animator, engine::AvatarIKGoal goal, const IK& hand, bool aiming) {
  engine::GameObject* target = hand.Target.Get();
  const bool on = aiming && target;
  // Weights are written before the early return, so a hand with PositionWeight 0.8 drops to 0 once
  // aiming ends or its target is gone.
  animator.SetIKPositionWeight(goal, on ? hand.PositionWeight : 0);
  animator.SetIKRotationWeight(goal, on ? hand.RotationWeight : 0);
  if (!on) return;
  animator.SetIKPosition(goal, target->transform().Position());
  animator.SetIKRotation(goal, target->transform().Rotation());
}
}  // namespace

void IKControl::OnAnimatorIK(engine::Animator& animator, int /*layer*/) {
  // Read once, so both hands act on the same answer.
  const bool aiming = aimNshoot::Aiming();
  Reach(animator, engine::AvatarIKGoal::LeftHand, LeftHandIK, aiming);
  Reach(animator, engine::AvatarIKGoal::RightHand, RightHandIK, aiming);
}

void IK::Describe(engine::TypeBuilder<IK>& t) {
  t.Field("PositionWeight", &IK::PositionWeight).Range(0, 1);
  t.Field("RotationWeight", &IK::RotationWeight).Range(0, 1);
  t.Field("Target", &IK::Target);
}

void IKControl::Describe(engine::TypeBuilder<IKControl>& t) {
  t.Field("LeftHandIK", &IKControl::LeftHandIK);
  t.Field("RightHandIK", &IKControl::RightHandIK);
}

ENGINE_REGISTER_RECORD(IK);
ENGINE_REGISTER(IKControl);

}  // namespace game

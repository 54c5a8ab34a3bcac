#pragma once
// Puts the robot's hands on the gun while it aims: in the animation's IK pass each hand reaches
// for its target with the given weights; otherwise every weight is 0.
#include "platform/anim/animator.h"
#include "platform/anim/animator_hooks.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace game {

struct IK {
  ENGINE_RECORD(IK)
  float PositionWeight = 0;  // 0..1
  float RotationWeight = 0;  // 0..1
  engine::Ref<engine::GameObject> Target;

  static void Describe(engine::TypeBuilder<IK>& t);
};

class IKControl : public engine::Behaviour, public engine::AnimatorIkReceiver {
  ENGINE_TYPE(IKControl, engine::Behaviour)
 public:
  IK LeftHandIK;
  IK RightHandIK;

  void OnAnimatorIK(engine::Animator& animator, int layer) override;

  static void Describe(engine::TypeBuilder<IKControl>& t);
};

}  // namespace game

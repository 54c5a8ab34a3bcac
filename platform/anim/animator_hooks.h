#pragma once
// What components of an animated object can join, by also deriving from these:
//   AnimatorMoveReceiver  takes the step's root displacement itself (the animator then does not
//                         move the object); reads Animator::DeltaPosition / DeltaRotation
//   AnimatorIkReceiver    sets IK goals in the IK pass of each layer that has one
//
//   class TPCharacter : public engine::Behaviour, public engine::AnimatorMoveReceiver { ... };
namespace engine {

class Animator;

class AnimatorMoveReceiver {
 public:
  virtual ~AnimatorMoveReceiver() = default;
  virtual void OnAnimatorMove(Animator& animator) = 0;
};

class AnimatorIkReceiver {
 public:
  virtual ~AnimatorIkReceiver() = default;
  virtual void OnAnimatorIK(Animator& animator, int layer) = 0;
};

}  // namespace engine

#pragma once
// The ranged enemy: the walking enemy's state machine, whose attack animations fire a physical
// bullet at each shot. The muzzle is turned toward what the field of view reports (its "LookAt"
// aim point first), scattered to one side by `accuracy`, and the bullet carries the damage.
#include "enemies/base_behaviour.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace game {

class ShootingBehaviour : public BaseBehaviour {
  ENGINE_TYPE(ShootingBehaviour, BaseBehaviour)
 public:
  // Set with the scene content.
  engine::Ref<engine::GameObject> LookObject;  // the muzzle
  engine::Ref<engine::GameObject> Bullet;      // template with a rigid body and a BulletAttribute
  float BulletForce = 1000;
  float ShootDamage = 50;
  float accuracy = 0.5f;  // 1: no scatter
  float AccuracyRange = 10;  // scatter at accuracy 0
  engine::Ref<engine::AudioSource> Source;
  engine::AudioClipRef Clip;       // second shot sound
  engine::AudioClipRef shootclip;  // first shot sound
  engine::Vector3 Offset{0};       // added to the muzzle's forward direction

  // One shot, at the moment the attack animation calls it.
  void InstantiateBullet();
  // The aim point scattered up to (1 - accuracy) x AccuracyRange toward +x and +y.
  engine::Vector3 FindTargetPositionUsingAccuracy(engine::Vector3 targetPos) const;

  static void Describe(engine::TypeBuilder<ShootingBehaviour>& t);
};

}  // namespace game

#pragma once
// Small scene behaviours with no link to the level logic: timed removal, the robot's landing
// blast, a travelling fire projectile, the pooled bullets' timed return, and visibility logging.
#include "platform/effects/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/type_registry.h"
#include "player/tp_character.h"

namespace game {

// Removes its object `Time` seconds after the object first starts.
class Lifetime : public engine::Behaviour {
  ENGINE_TYPE(Lifetime, engine::Behaviour)
 public:
  float Time = 0;
  static void Describe(engine::TypeBuilder<Lifetime>& t);

 protected:
  void Start() override;
};

// Plays `NovaBlast` once each time the robot lands (and on its first grounded frame).
class NovaEffect : public engine::Behaviour {
  ENGINE_TYPE(NovaEffect, engine::Behaviour)
 public:
  engine::Ref<engine::ParticleEffect> NovaBlast;
  static void Describe(engine::TypeBuilder<NovaEffect>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<TPCharacter> character_;
  bool canBlast_ = false;  // spent until the robot leaves the ground
};

// Flies straight ahead; the first object on `_Mask` it touches takes 200 damage, and the
// projectile is gone.
class FireDome : public engine::Behaviour {
  ENGINE_TYPE(FireDome, engine::Behaviour)
 public:
  static constexpr int kDamage = 200;
  float MoveSpeed = 0;
  engine::LayerMask _Mask;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Describe(engine::TypeBuilder<FireDome>& t);

 protected:
  void Update() override;
};

// A pooled bullet goes back to the pool "VBullet" a while after each spawn.
class Despawn : public engine::Behaviour {
  ENGINE_TYPE(Despawn, engine::Behaviour)
 public:
  static constexpr float kTime = 2;  // seconds from spawn to return
  void OnSpawned();
  static void Describe(engine::TypeBuilder<Despawn>& t);
};

// Logs "Visible" and "Invisible" as its object enters and leaves the cameras' view.
class ActiveDeactive : public engine::Behaviour {
  ENGINE_TYPE(ActiveDeactive, engine::Behaviour)
 public:
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  static void Describe(engine::TypeBuilder<ActiveDeactive>&) {}
};

}  // namespace game

#pragma once
// The robot's bullet: flies from the push it was given, damages the first object on a target
// layer that it touches, shows its impact effect and goes back to the pool "VBullet"; one that
// hits nothing goes back after DestroyTime seconds.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace game {

class Bullet : public engine::Behaviour {
  ENGINE_TYPE(Bullet, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> ImpactEffect;  // template
  engine::LayerMask TargetLayer;
  float DamageAmount = 0;
  float DestroyTime = 5;

  // Pool notifications.
  void OnSpawned();
  void OnDespawned();

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeBuilder<Bullet>& t);

 private:
  bool spent_ = false;  // it hit something; later contacts of the same step do nothing
};

}  // namespace game

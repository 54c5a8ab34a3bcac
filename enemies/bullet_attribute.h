#pragma once
// An enemy's bullet: a target it touches takes one point of damage, and the bullet stays stopped
// and without its visible body for `DestroyTime` seconds; anything else removes it at once. A
// bullet that touches nothing is removed after its lifetime.
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace game {

class BulletAttribute : public engine::Behaviour {
  ENGINE_TYPE(BulletAttribute, engine::Behaviour)
 public:
  static constexpr float kLifetime = 10;  // seconds
  static constexpr int kDamageSent = 1;

  engine::LayerMask targetLayerMask;  // from the shooter
  int EnemyLayer = 0;                 // from the shooter
  float DamageAmount = 0;             // from the shooter
  float DestroyTime = 2;
  engine::Ref<engine::GameObject> HitEffect;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeBuilder<BulletAttribute>& t);

 protected:
  void Awake() override;

 private:
  bool hit_ = false;
};

}  // namespace game

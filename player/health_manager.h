#pragma once
// The damage receiver of the player's forms and of the simple enemies. A form of the player
// draws on the one health and bar of the form handler, so they carry over across
// transformations, and the level is lost when it runs out. An enemy keeps its own health and
// bar; when they run out it explodes, leaves the minimap, counts as a kill and is removed. An
// enemy is killed once: hits after its death in the same frame are ignored.
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/image.h"

namespace game {

class Healthmanager : public engine::Component {
  ENGINE_TYPE(Healthmanager, engine::Component)
 public:
  // Set with the scene content. Only `Enemy` is read on a form of the player.
  bool Enemy = false;
  engine::Ref<engine::Image> HealthBar;
  engine::Ref<engine::GameObject> ExplosionParticle;  // template, copied where the enemy dies
  float MaxHealth = 0;
  float Currenthalth = 0;  // starts at its scene value

  void RecieveDamage(float damage);

  static void Describe(engine::TypeBuilder<Healthmanager>& t);

 private:
  void PlayerDamage(float damage);
  void EnemyDamage(float damage);
  void Die();

  bool killed_ = false;
};

}  // namespace game

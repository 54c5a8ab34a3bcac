#pragma once
// A damage receiver that takes every hit and does nothing with it: for objects that must answer
// the damage message (so that no one mistakes them for scenery) but cannot be hurt.
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace game {

class Health : public engine::Component {
  ENGINE_TYPE(Health, engine::Component)
 public:
  void RecieveDamage(float Amount);

  static void Describe(engine::TypeBuilder<Health>& t);
};

}  // namespace game

#pragma once
// The lizard form's controller. So far it carries the attack flags that lock the lizard's walk
// while an attack plays; the form handler's `BoolCheck` clears them.
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace game {

class LizardController : public engine::Behaviour {
  ENGINE_TYPE(LizardController, engine::Behaviour)
 public:
  // Run-time state.
  bool FireAttacking = false;  // a fire breath is running
  bool ClawsAttacking = false;  // a claws attack is running

  static void Describe(engine::TypeBuilder<LizardController>&) {}
};

}  // namespace game

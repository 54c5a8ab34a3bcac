#pragma once
// Pushes the rigid body on its object with the same force every physics step: `force` in world
// axes and `relativeForce` in the object's own axes (a ragdoll's fall, a drifting wreck). It
// does nothing while disabled or without a rigid body, and nothing to a kinematic body.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

class ConstantForce final : public Behaviour {
  ENGINE_TYPE(ConstantForce, Behaviour)
 public:
  Vector3 force{0};
  Vector3 relativeForce{0};

  static void Describe(TypeBuilder<ConstantForce>& t) {
    t.Field("force", &ConstantForce::force);
    t.Field("relativeForce", &ConstantForce::relativeForce);
  }

 protected:
  void FixedUpdate() override;
};

}  // namespace engine

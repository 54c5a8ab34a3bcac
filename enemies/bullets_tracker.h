#pragma once
// The count of the robot's bullets left, shown every frame in its text label; empty when the
// robot's ammunition is infinite.
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/text.h"

namespace game {

class BulletsTracker : public engine::Behaviour {
  ENGINE_TYPE(BulletsTracker, engine::Behaviour)
 public:
  engine::Ref<engine::Text> BulletAmount;

  static void Describe(engine::TypeBuilder<BulletsTracker>& t);

 protected:
  void Update() override;
};

}  // namespace game

#pragma once
// The bar over an enemy's head. The enemy's behaviour fills the image `Fill` (tweened); this
// draws that fill as the width of the box on the same object, anchored at the bar's left end,
// and keeps the bar turned to the main camera.
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/image.h"

namespace game {

class EnemyHealthBar : public engine::Behaviour {
  ENGINE_TYPE(EnemyHealthBar, engine::Behaviour)
 public:
  engine::Ref<engine::Image> Fill;
  float Width = 1.2f;  // of a full bar

  static void Describe(engine::TypeBuilder<EnemyHealthBar>& t);

 protected:
  void LateUpdate() override;
};

}  // namespace game

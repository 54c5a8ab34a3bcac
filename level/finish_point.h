#pragma once
// A finish point of a level: a trigger volume that reports its objective complete the first time
// the player reaches it while it is shown. The level controller shows the finish point of the
// current objective and hides it once the objective is done, so each showing reports once.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace game {

class FinishPoint : public engine::Behaviour {
  ENGINE_TYPE(FinishPoint, engine::Behaviour)
 public:
  // Set with the scene content: the layers whose objects reach the point (the player's forms).
  engine::LayerMask PlayerLayers;

  static void Describe(engine::TypeBuilder<FinishPoint>& t);

  // The points of `world` shown now (active and enabled), in the order they were shown: kept as
  // they are shown, so a reader each frame does not walk the whole scene for the one or two.
  static std::vector<const FinishPoint*> ShownIn(engine::World& world);

 protected:
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool reached_ = false;  // reported since it was last shown
};

}  // namespace game

#pragma once
// The store items a level plays with, on the gameplay scene's controller object: as the level
// starts it takes one of each item the player holds out of the save, puts them in play for this
// level (ItemsInPlay in the world: a shield lowers the damage the player takes), raises the
// car's top speed under a turbo boost, and names what is in play on the HUD.
#include <vector>

#include "platform/packages/car/car_controller.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/text.h"

namespace game {

class StoreItemsInPlay : public engine::Behaviour {
  ENGINE_TYPE(StoreItemsInPlay, engine::Behaviour)
 public:
  // Set with the scene content.
  float ShieldDamageFactor = 0.5f;   // under a shield the player takes this share of a hit, 0.1..1
  float TurboTopSpeedFactor = 1.3f;  // a turbo boost multiplies the car's top speed by it, 1..2
  std::vector<engine::Ref<engine::CarController>> Cars;  // the player's cars
  engine::Ref<engine::Text> Label;  // "SHIELD", "TURBO", both, or hidden

  static void Describe(engine::TypeBuilder<StoreItemsInPlay>& t);

 protected:
  void Start() override;
};

}  // namespace game

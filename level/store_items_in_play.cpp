#include "level/store_items_in_play.h"

#include <string>

#include "core/game_manager.h"
#include "core/initialize_game.h"
#include "core/save_data.h"
#include "core/store_items.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"

namespace game {

void StoreItemsInPlay::Describe(engine::TypeBuilder<StoreItemsInPlay>& t) {
  t.Field("ShieldDamageFactor", &StoreItemsInPlay::ShieldDamageFactor).Range(0.1, 1);
  t.Field("TurboTopSpeedFactor", &StoreItemsInPlay::TurboTopSpeedFactor).Range(1, 2);
  t.Field("Cars", &StoreItemsInPlay::Cars);
  t.Field("Label", &StoreItemsInPlay::Label);
}

ENGINE_REGISTER(StoreItemsInPlay);

void StoreItemsInPlay::Start() {
  // 1. The progress record, loaded once per run; one of each item taken out of it, and saved.
  if (!GameManager::Instance().Initialized) InitializeGame();
  SaveData* record = SaveData::Instance();
  ItemsInPlay items = record ? TakeItemsForLevel(*record) : ItemsInPlay{};
  items.ShieldDamageFactor = items.Shield ? ShieldDamageFactor : 1.0f;
  // 2. In play for this level, where the player's health reads it.
  world().Registry<ItemsInPlay>() = items;
  // 3. The turbo: a higher top speed for the player's cars.
  if (items.Boost)
    for (const auto& ref : Cars)
      if (engine::CarController* car = ref.Get()) car->MaxSpeed *= TurboTopSpeedFactor;
  // 4. What is in play, on the HUD and in the log.
  std::string shown;
  if (items.Shield) shown = "SHIELD";
  if (items.Boost) shown += std::string(shown.empty() ? "" : "   ") + "TURBO";
  if (engine::Text* label = Label.Get()) {
    label->SetText(shown);
    label->gameObject().SetActive(!shown.empty());
  }
  if (!shown.empty()) engine::Log::Info("Store items in play: " + shown);
}

}  // namespace game

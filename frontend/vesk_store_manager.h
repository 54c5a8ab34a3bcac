#pragma once
// The coin store: a panel opened over a menu scene that lists the store items with name, price
// and icon, keeps the coin balance and the items held on screen and sells items for coins: a
// bought item is kept in the save for the next level (core/store_items.h); an item the game
// gives no meaning is not offered. Showing and hiding the panel log "store_opened" and
// "store_closed".
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/picture_ref.h"
#include "platform/ui/text.h"

namespace game {

// One store item. Its button's direct children "Name", "Price", "Owned" (texts) and "Icon"
// (image) display it.
struct VirtualItem {
  ENGINE_RECORD(VirtualItem)
  std::string Name;
  std::string ItemKey;  // the item kind: "Shield" or "Boost"
  int Price = 0;
  int AmountToGive = 0;  // how many a purchase adds to those held
  engine::PictureRef Icon;
  engine::Ref<engine::Button> ItemButton;

  static void Describe(engine::TypeBuilder<VirtualItem>& t);
};

class Vesk_StoreManager : public engine::Behaviour {
  ENGINE_TYPE(Vesk_StoreManager, engine::Behaviour)
 public:
  engine::Ref<engine::Text> Coins;  // the balance display
  std::vector<VirtualItem> VirtualItems;

  void InitializeStore();
  void UpdateCoins();
  void PurchaseVirtualItem(int id);
  bool CoinsCheck(int amount) const;
  void CloseStore();

  static void Describe(engine::TypeBuilder<Vesk_StoreManager>& t);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace game

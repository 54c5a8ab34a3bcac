// The editable fields of the front end's records, as the scene content names them.
#include "frontend/player_selection_records.h"
#include "frontend/vesk_store_manager.h"
#include "platform/scene/register.h"

namespace game {

// The quoted strings are the link to the scene content. A member can be renamed freely as long as
// its string stays, while a changed string no longer matches content written under the old one.
void PlayerAttributes::Describe(engine::TypeBuilder<PlayerAttributes>& t) {
  t.Field("Name", &PlayerAttributes::Name);
  t.Field("Info", &PlayerAttributes::Info);
  t.Field("PlayerObject", &PlayerAttributes::PlayerObject);
  // The three ratings declare the 0 to 100 scale here; the struct itself holds plain ints that
  // code can set to anything.
  t.Field("Speed", &PlayerAttributes::Speed).Range(0, 100);
  t.Field("Handling", &PlayerAttributes::Handling).Range(0, 100);
  t.Field("Acceleration", &PlayerAttributes::Acceleration).Range(0, 100);
  // Only the starting state: CheckSaveDataPlayers copies it into an empty save, and later
  // overwrites it from the saved entry at the same position if the names match.
  t.Field("Locked", &PlayerAttributes::Locked);
  t.Field("UnlockThroughCoins", &PlayerAttributes::UnlockThroughCoins);
  t.Field("CoinsPrice", &PlayerAttributes::CoinsPrice);
}

// These are all references to scene objects, and a Ref can be empty when the content leaves it
// unset.
void Selection_Elements::Describe(engine::TypeBuilder<Selection_Elements>& t) {
  t.Field("LoadingScreen", &Selection_Elements::LoadingScreen);
  t.Field("PurchaseDialog", &Selection_Elements::PurchaseDialog);
  t.Field("FillBar", &Selection_Elements::FillBar);
  t.Field("Speed_Bar", &Selection_Elements::Speed_Bar);
  t.Field("Handling_Bar", &Selection_Elements::Handling_Bar);
  t.Field("Acceleration_Bar", &Selection_Elements::Acceleration_Bar);
  t.Field("InfoText", &Selection_Elements::InfoText);
  t.Field("PlayBtn", &Selection_Elements::PlayBtn);
  t.Field("NextBtn", &Selection_Elements::NextBtn);
  t.Field("PrevBtn", &Selection_Elements::PrevBtn);
  t.Field("BuyButton", &Selection_Elements::BuyButton);
  t.Field("PurchaseButtonWithCoins", &Selection_Elements::PurchaseButtonWithCoins);
}

void VirtualItem::Describe(engine::TypeBuilder<VirtualItem>& t) {
  t.Field("Name", &VirtualItem::Name);
  t.Field("ItemKey", &VirtualItem::ItemKey);
  t.Field("Price", &VirtualItem::Price);
  t.Field("AmountToGive", &VirtualItem::AmountToGive);
  t.Field("Icon", &VirtualItem::Icon);
  t.Field("ItemButton", &VirtualItem::ItemButton);
}

// Plain structs use the record form of registration, not the ENGINE_REGISTER used for behaviours.
ENGINE_REGISTER_RECORD(PlayerAttributes);
ENGINE_REGISTER_RECORD(Selection_Elements);
ENGINE_REGISTER_RECORD(VirtualItem);

}  // namespace game

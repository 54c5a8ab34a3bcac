/*
 * Fills the store's item buttons once at start, then rewrites the balance and the held counts from
 * the save record every frame. A purchase therefore changes only that record and saves it, and the
 * next late update brings the display into line. Items are addressed by their position in
 * `VirtualItems`, and their keys link them to the counts in the save.
 */
#include "frontend/vesk_store_manager.h"

#include "core/game_manager.h"
#include "core/save_data.h"
#include "core/store_items.h"
#include "core/vesk_save_load.h"
#include "frontend/frontend_names.h"
#include "frontend/scene_loading.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/scene/transform.h"
#include "platform/ui/image.h"

namespace game {

namespace {

// Looks at direct children only. The first child with the name ends the search, even if it carries
// no `W`.
template <class W>
W* ChildWidget(const engine::Button& button, std::string_view name) {
  for (engine::GameObject* child : button.gameObject().Children())
    if (child->Name() == name) return child->GetComponent<W>();
  return nullptr;
}

}  // namespace

void Vesk_StoreManager::Describe(engine::TypeBuilder<Vesk_StoreManager>& t) {
  t.Field("Coins", &Vesk_StoreManager::Coins);
  t.Field("VirtualItems", &Vesk_StoreManager::VirtualItems);
  t.Operation("PurchaseVirtualItem", &Vesk_StoreManager::PurchaseVirtualItem);
  t.Operation("CloseStore", &Vesk_StoreManager::CloseStore);
}

ENGINE_REGISTER(Vesk_StoreManager);

void Vesk_StoreManager::Start() { InitializeStore(); }

void Vesk_StoreManager::OnEnable() { frontend::LogScreenEvent(frontend::kStoreOpened, frontend::kStarted); }

void Vesk_StoreManager::OnDisable() { frontend::LogScreenEvent(frontend::kStoreClosed, frontend::kCompleted); }

// After the frame's updates, so the display follows every change of the balance.
void Vesk_StoreManager::LateUpdate() { UpdateCoins(); }

void Vesk_StoreManager::InitializeStore() {
  for (const VirtualItem& item : VirtualItems) {
    engine::Button* button = item.ItemButton.Get();
    // An entry without a button is skipped but keeps its position, so the ids of later items don't
    // shift.
    if (!button) continue;
    // An item the game gives no meaning is not offered.
    if (!IsStoreItem(item.ItemKey)) {
      engine::Log::Warning("Store item " + item.Name + " (" + item.ItemKey + ") does nothing in the game; not offered");
      // Hiding the button only removes the offer; `PurchaseVirtualItem` tests the key again for
      // itself.
      button->gameObject().SetActive(false);
      continue;
    }
    if (auto* name = ChildWidget<engine::Text>(*button, "Name")) name->SetText(item.Name);
    if (auto* price = ChildWidget<engine::Text>(*button, "Price")) price->SetText(std::to_string(item.Price));
    if (auto* icon = ChildWidget<engine::Image>(*button, "Icon")) icon->picture = item.Icon;
  }
}

void Vesk_StoreManager::UpdateCoins() {
  engine::Text* text = Coins.Get();
  const SaveData* record = SaveData::Instance();
  // With no save record the texts stay as they were.
  if (!record) return;
  if (text) text->SetText(std::to_string(record->Coins));
  // Beside each item, how many the player holds for the levels to come.
  for (const VirtualItem& item : VirtualItems) {
    const engine::Button* button = item.ItemButton.Get();
    auto* owned = button ? ChildWidget<engine::Text>(*button, "Owned") : nullptr;
    if (!owned) continue;
    auto it = record->Items.find(item.ItemKey);
    // A key missing from the save gives an empty text, while an entry that has dropped to zero
    // reads "Owned: 0".
    owned->SetText(it == record->Items.end() ? "" : "Owned: " + std::to_string(it->second));
  }
}

bool Vesk_StoreManager::CoinsCheck(int amount) const {
  const SaveData* record = SaveData::Instance();
  // A balance equal to the amount is enough. A missing record refuses, which lets
  // `PurchaseVirtualItem` dereference the record after this check.
  return record && record->Coins >= amount;
}

void Vesk_StoreManager::PurchaseVirtualItem(int id) {
  // With three items, ids 0 to 2 pass; reordering the list changes what an id buys.
  if (id < 0 || id >= static_cast<int>(VirtualItems.size())) {
    engine::Log::Warning("Store item " + std::to_string(id) + " has not been defined in the inspector !");
    return;
  }
  const VirtualItem& item = VirtualItems[static_cast<size_t>(id)];
  // 1. Only an item the game gives a meaning, and only with enough coins.
  if (!IsStoreItem(item.ItemKey) || !CoinsCheck(item.Price)) return;
  // 2. Paid, the item held for the next level, and saved.
  SaveData& record = *SaveData::Instance();
  record.Coins -= item.Price;
  // A key not yet held starts from 0, so giving 3 makes 3, or 5 when 2 were held.
  record.Items[item.ItemKey] += item.AmountToGive;
  Vesk_SaveLoad::SaveProgress();
  // 3. The inventory hook.
  GameManager::Instance().UpdateInventory();
}

void Vesk_StoreManager::CloseStore() {
  frontend::ResumeWorld();
  gameObject().SetActive(false);
}

}  // namespace game

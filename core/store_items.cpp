#include "core/store_items.h"

#include "core/vesk_save_load.h"

namespace game {

namespace {
// One of the item `key` out of the record; true when there was one.
bool TakeOne(SaveData& record, const char* key) {
  auto it = record.Items.find(key);
  if (it == record.Items.end() || it->second <= 0) return false;
  if (--it->second <= 0) record.Items.erase(it);
  return true;
}
}  // namespace

bool IsStoreItem(std::string_view key) { return key == kShieldItem || key == kBoostItem; }

ItemsInPlay TakeItemsForLevel(SaveData& record) {
  ItemsInPlay items;
  items.Shield = TakeOne(record, kShieldItem);
  items.Boost = TakeOne(record, kBoostItem);
  if (items.Shield || items.Boost) Vesk_SaveLoad::SaveProgress();
  return items;
}

}  // namespace game

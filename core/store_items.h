#pragma once
// Store items: what the coin store sells that the game gives a meaning, kept in the progress
// record until a level starts. Each level takes one of each item the player holds and plays
// with it: a shield lowers the damage the player takes, a turbo boost raises the car's top
// speed. What is in play for the running level is kept in the world (ItemsInPlay).
#include <string_view>

#include "core/save_data.h"

namespace game {

inline constexpr const char* kShieldItem = "Shield";
inline constexpr const char* kBoostItem = "Boost";

// True for the item keys the game knows what to do with.
bool IsStoreItem(std::string_view key);

// The store items of the running level, and what they do.
struct ItemsInPlay {
  bool Shield = false;
  bool Boost = false;
  float ShieldDamageFactor = 1;  // damage the player takes is multiplied by it under a shield
};

// Takes one of each item `record` holds for the level starting now (a count that reaches 0
// leaves the record) and saves when it took any; says which it took.
ItemsInPlay TakeItemsForLevel(SaveData& record);

}  // namespace game

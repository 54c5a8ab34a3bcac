#pragma once
// The states of a walking enemy's behaviour.
#include "platform/scene/field_traits.h"

namespace game {

enum class State { Idle, Rampage, Patrol, Chase, Attack, Dead };
ENGINE_ENUM_NAMES(State, "Idle", "Rampage", "Patrol", "Chase", "Attack", "Dead")

}  // namespace game

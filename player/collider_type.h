#pragma once
// Which body part or weapon a hit box belongs to.
#include "platform/scene/field_traits.h"

namespace game {

enum class ColliderType { RightHand, LeftHand, RightKick, LeftKick, Sword, Base };
ENGINE_ENUM_NAMES(ColliderType, "RightHand", "LeftHand", "RightKick", "LeftKick", "Sword", "Base")

}  // namespace game

#pragma once
// How far an enemy has to reach to touch its target: the ground distance from the enemy's
// position to the nearest point of the target's body (its solid collision volumes), so that a
// long car is reached at its side as a slim robot is. A target without a body counts as its
// position.
#include "platform/core/math.h"
#include "platform/scene/game_object.h"

namespace game {

float ReachDistance(engine::Vector3 from, const engine::GameObject& target);

}  // namespace game

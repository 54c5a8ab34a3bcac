#pragma once
// Names the level controller is reached by from its own timer.
namespace game {

// The countdown's tick, invoked every second while a timed level runs.
inline constexpr const char* kGameTimer = "GameTimer";

}  // namespace game

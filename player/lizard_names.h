#pragma once
// Names the lizard form is reached by: the virtual axes it reads, its animation parameters and
// the operations its buttons and clips call.
namespace game::lizard {

// The virtual-axis input layer: "Vertical" walks, "Horizontal" turns.
inline constexpr const char* kForwardAxis = "Vertical";
inline constexpr const char* kTurnAxis = "Horizontal";

// Animation parameters of the lizard's graph.
inline constexpr const char* kForward = "Forward";
inline constexpr const char* kTurn = "Turn";
inline constexpr const char* kFireAttack = "FireAttack";
inline constexpr const char* kHandAttack = "HandAttack";

// Bound to the fire-breath and claws buttons; called by the fire-breath clip.
inline constexpr const char* kSpecialAttack = "specialAttack";
inline constexpr const char* kOnClawsAttack = "OnClawsAttack";
inline constexpr const char* kOnFire = "OnFire";

}  // namespace game::lizard

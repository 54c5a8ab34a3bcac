#pragma once
// Names the player's components are reached by from content, animation events and other objects.
namespace game {

// The damage message: sent without requiring a receiver, with the amount as a number.
inline constexpr const char* kRecieveDamage = "RecieveDamage";

// Called by the robot's animation events: the punch and kick clips open the hit box, the walk
// and run clips mark each footfall.
inline constexpr const char* kEnableCollider = "EnableCollider";
inline constexpr const char* kRightFoot = "RightFoot";
inline constexpr const char* kLeftFoot = "LeftFoot";
// The robot's melee buttons.
inline constexpr const char* kPunchit = "Punchit";
inline constexpr const char* kKickit = "Kickit";

// Bool parameters of a transformation model's animation graph: "Forward" plays robot to lizard,
// robot to car and lizard to car; "Backwards" plays the same model the other way.
inline constexpr const char* kForward = "Forward";
inline constexpr const char* kBackwards = "Backwards";

}  // namespace game

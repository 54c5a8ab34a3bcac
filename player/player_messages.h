#pragma once
// Names the player's components are reached by from content, animation events and other objects.
namespace game {

// The damage message: sent without requiring a receiver, with the amount as a number.
inline constexpr const char* kRecieveDamage = "RecieveDamage";

// Bool parameters of a transformation model's animation graph: "Forward" plays robot to lizard,
// robot to car and lizard to car; "Backwards" plays the same model the other way.
inline constexpr const char* kForward = "Forward";
inline constexpr const char* kBackwards = "Backwards";

}  // namespace game

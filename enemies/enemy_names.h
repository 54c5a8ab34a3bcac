#pragma once
// Names the enemies are reached by from content, animation events and other objects, and the
// parameters of their animation graphs.
namespace game {

// Damage messages an enemy answers, besides the player's "RecieveDamage".
inline constexpr const char* kDamage = "Damage";
inline constexpr const char* kApplyDamage = "ApplyDamage";

// Called by name: after a delay by the enemy itself, or by its special attack's animation events.
inline constexpr const char* kSpecialAttack = "SpecialAttack";
inline constexpr const char* kResetAnimator = "ResetAnimator";
inline constexpr const char* kStartFireThrow = "StartFireThrow";
inline constexpr const char* kStopFireThrow = "StopFireThrow";
// Called by the shooter's attack animations at the moment of each shot.
inline constexpr const char* kInstantiateBullet = "InstantiateBullet";

// Animation parameters of an enemy's graph.
inline constexpr const char* kAttackEnter = "AttackEnter";
inline constexpr const char* kAttackExit = "AttackExit";
inline constexpr const char* kAttackNumber = "AttackNumber";
// The walk blend of a roaming creature's graph, fed from its navigation agent's speed.
inline constexpr const char* kLocomotionForward = "Forward";
// The base layer's state that a hit does not restart.
inline constexpr const char* kHitStateName = "Hit";

}  // namespace game

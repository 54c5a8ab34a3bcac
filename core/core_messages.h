#pragma once
// Names the game state's facade is reached by: the operations gameplay reports through (called
// by name from the demo scene's buttons and scenario scripts), which also label the facade's
// warnings when no level controller answers.
namespace game {

inline constexpr const char* kTaskComplete = "TaskComplete";
inline constexpr const char* kGameLoose = "GameLoose";
inline constexpr const char* kSwitchPlayer = "SwitchPlayer";
inline constexpr const char* kPauseTimer = "PauseTimer";
inline constexpr const char* kResumeTimer = "ResumeTimer";

}  // namespace game

#pragma once
// The analytics events and ad labels of the menu scenes, as the analytics log and the ad
// requests name them.
#include <string_view>

namespace game::frontend {

// Analytics events: each is logged with the same text as scene name and identifier.
inline constexpr std::string_view kMainMenuStarted = "main_menu_started";
inline constexpr std::string_view kMainMenuCompleted = "main_menu_completed";
inline constexpr std::string_view kPlayerSelectionStarted = "player_selection_started";
inline constexpr std::string_view kPlayerSelectionToLevelSelection = "player_selection_to_level_selection";
inline constexpr std::string_view kPlayerSelectionToMainMenu = "player_selection_to_main_menu";
inline constexpr std::string_view kLevelSelectionStarted = "level_selection_started";
inline constexpr std::string_view kLevelSelectionCompleted = "level_selection_completed";
inline constexpr std::string_view kLevelSelectionToPlayerSelection = "level_selection_to_player_selection";
inline constexpr std::string_view kStoreOpened = "store_opened";
inline constexpr std::string_view kStoreClosed = "store_closed";

// Values of the events.
inline constexpr std::string_view kStarted = "started";
inline constexpr std::string_view kCompleted = "completed";

// Labels of the ad requests.
inline constexpr std::string_view kMainMenuLabel = "Main Menu";
inline constexpr std::string_view kPlayerSelectionLabel = "Player Selection";
inline constexpr std::string_view kLevelSelectionLabel = "Level Selection";
inline constexpr std::string_view kLoadingScreenLabel = "Loading Screen";

// Logs a screen event: `name` as scene name and identifier, with `value`.
void LogScreenEvent(std::string_view name, std::string_view value);

}  // namespace game::frontend

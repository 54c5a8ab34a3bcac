#pragma once
// The game's scenes by index. A scene is loaded by the name of its value, and content files
// name the values ("GamePlay") in the scene controllers' PreviousScene and NextScene fields.
#include "platform/scene/field_traits.h"

namespace game {

enum class Scenes {
  SplashScreen = 0,
  MainMenu = 1,
  LevelSelection = 2,
  PlayerSelection = 3,
  GamePlay = 4,
};

ENGINE_ENUM_NAMES(Scenes, "SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection", "GamePlay")

}  // namespace game

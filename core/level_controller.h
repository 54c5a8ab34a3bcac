#pragma once
// What the game state reaches on the level controller of the gameplay scene. The controller is
// a component on the object tagged "GameController"; it implements this interface, and the game
// state finds it there at every call, so it always reaches the controller of the loaded scene.
namespace game {

inline constexpr const char* kGameControllerTag = "GameController";

class ILevelController {
 public:
  virtual ~ILevelController() = default;

  // An objective was completed (reason 0) or the level was lost with this game-over reason.
  virtual void OnLevelCheck(int reasonIndex) = 0;
  // Makes character slot `index` the active character; `active` says whether the previously
  // active character is deactivated.
  virtual void SwitchPlayer(int index, bool active) = 0;
  // While paused the level countdown does not tick.
  virtual void SetTimerPaused(bool paused) = 0;
};

}  // namespace game

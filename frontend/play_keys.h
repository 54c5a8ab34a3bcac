#pragma once
// In the gameplay scene: Escape (or a controller's B) pauses the level in play and
// shows the pause menu, and resumes it from there; and the mouse pointer is captured by the
// window (relative mouse mode, for mouse look) while the level is in play, released while the
// game is paused, a dialog, a panel to read and close or the settings show, or when the level
// goes.
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace game {

class PlayKeys final : public engine::Behaviour {
  ENGINE_TYPE(PlayKeys, engine::Behaviour)
 public:
  // Whether the level is in play: time runs, a form is played, no dialog or settings show.
  bool InPlay();
  // Whether the introduction or a tutorial panel shows (read, then closed with its OK).
  bool PanelToRead();

  static void Describe(engine::TypeBuilder<PlayKeys>&) {}

 protected:
  void Update() override;
  void OnDisable() override;
};

}  // namespace game

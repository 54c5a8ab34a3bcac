#pragma once
// The game-state reports as operations for scene bindings: buttons, trigger volumes and
// animation events call them by name.
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace game {

class VeskDemo : public engine::Behaviour {
  ENGINE_TYPE(VeskDemo, engine::Behaviour)
 public:
  void TaskComplete();
  void GameLoose(int index);
  void PauseTimer();
  void ResumeTimer();
  // Makes the slot the active character and deactivates the previous one.
  void SwitchPlayer(int index);

  static void Describe(engine::TypeBuilder<VeskDemo>& t);
};

}  // namespace game

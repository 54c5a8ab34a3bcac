#pragma once
// A tutorial level's instruction panels, one after another: each is dismissed by a control bound
// in the scene (a button or a trigger volume), the next follows three seconds later, and
// dismissing the last completes an objective of the level. The first waits until the level's
// introduction (auto_type.h) is put away, so that one panel shows at a time.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace game {

class GameTutorial : public engine::Behaviour {
  ENGINE_TYPE(GameTutorial, engine::Behaviour)
 public:
  // Set with the scene content.
  std::vector<engine::Ref<engine::GameObject>> Instruction;  // panels in tutorial order
  engine::Ref<engine::GameObject> MsgPanel;  // frame around the current panel

  // Run-time state.
  bool nextMsg = false;  // a message is on screen, waiting to be dismissed
  int x = 0;  // 1-based number of the message on screen

  // Dismisses message number `count` (1-based); a control of another message is ignored.
  void ShowInstruction(int count);
  // Three seconds after a dismissal: the next message, or the objective completed.
  engine::Routine ShowNextMsg(int shown);
  // The first message, once no introduction is on screen.
  engine::Routine ShowFirstMsg();

  static void Describe(engine::TypeBuilder<GameTutorial>& t);

 protected:
  void Start() override;
};

}  // namespace game

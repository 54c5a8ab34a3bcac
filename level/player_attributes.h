#pragma once
// One character slot of the gameplay scene: the character and its on-screen controls. Slot i is
// the character with index i in the selection roster.
#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/canvas_group.h"

namespace game {

struct Player_Attributes {
  ENGINE_RECORD(Player_Attributes)
  engine::Ref<engine::GameObject> PlayerObject;
  // The controls are a canvas group, shown and hidden by opacity, interactivity and touch blocking.
  bool isCanvasGroup = false;
  engine::Ref<engine::CanvasGroup> _PlayerControlsGroup;
  // The controls are a plain object, shown and hidden by activation (only without isCanvasGroup).
  bool isGameObject = false;
  engine::Ref<engine::GameObject> _PlayerControlsObject;

  static void Describe(engine::TypeBuilder<Player_Attributes>& t);
};

}  // namespace game

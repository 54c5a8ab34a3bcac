#pragma once
// One game-over reason: the icon and the text shown on the reason panel after a loss.
#include <string>

#include "platform/scene/field_traits.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/picture_ref.h"

namespace game {

struct GameOver {
  ENGINE_RECORD(GameOver)
  engine::PictureRef Icon;
  std::string Reason;

  static void Describe(engine::TypeBuilder<GameOver>& t);
};

}  // namespace game

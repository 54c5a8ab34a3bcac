#include "player/lizard_controller.h"

#include "platform/scene/register.h"

namespace game {

ENGINE_REGISTER(LizardController);

}  // namespace game

// What the handler reaches on its companions: the robot's swipe turning and the minimap.
#include "player/handler.h"

namespace game {

void Handler::SetSwipe(bool /*on*/) {}

void Handler::FollowOnMinimap(const engine::Ref<engine::GameObject>& /*form*/) {}

}  // namespace game

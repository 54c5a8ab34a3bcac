// What the handler reaches on its companions: the robot's swipe turning and the minimap.
#include "player/handler.h"

#include "player/aim_n_shoot.h"

namespace game {

void Handler::SetSwipe(bool on) {
  if (aimNshoot* aim = _aimNshoot.Get()) aim->UseSwipe = on;
}

void Handler::FollowOnMinimap(const engine::Ref<engine::GameObject>& /*form*/) {}

}  // namespace game

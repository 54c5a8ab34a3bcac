// What the handler reaches on its companions: the robot's swipe turning and the minimap.
#include "player/handler.h"

#include "player/aim_n_shoot.h"

namespace game {

void Handler::SetSwipe(bool on) {
  if (aimNshoot* aim = _aimNshoot.Get()) aim->UseSwipe = on;
}

void Handler::FollowOnMinimap(const engine::Ref<engine::GameObject>& form) {
  if (engine::Minimap* map = MiniMap.Get()) map->SetTarget(form.Get());
}

void Handler::FollowStartingFormOnMinimap() {
  engine::Minimap* map = MiniMap.Get();
  if (!map || map->Target()) return;
  for (const engine::Ref<engine::GameObject>& form : {Robot_Player, Lizard_Player, Car_Player})
    if (form && form->ActiveInHierarchy()) {
      map->SetTarget(form.Get());
      return;
    }
}

}  // namespace game

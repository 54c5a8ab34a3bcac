#include "level/finish_point.h"

#include "core/game_manager.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"

namespace game {

void FinishPoint::OnTriggerEnter(engine::Collider& other) {
  // 1. Only the player, and only once per showing (a form has more than one volume).
  if (reached_ || !PlayerLayers.Contains(other.gameObject().Layer())) return;
  reached_ = true;
  // 2. The objective is done; the controller hides this point and shows the next one.
  GameManager::Instance().TaskComplete();
}

void FinishPoint::Describe(engine::TypeBuilder<FinishPoint>& t) { t.Field("PlayerLayers", &FinishPoint::PlayerLayers); }

ENGINE_REGISTER(FinishPoint);

}  // namespace game

#include "enemies/bullets_tracker.h"

#include <string>

#include "platform/scene/register.h"
#include "player/aim_n_shoot.h"

namespace game {

void BulletsTracker::Update() {
  if (engine::Text* label = BulletAmount.Get()) label->SetText(std::to_string(aimNshoot::CurrentBullets()));
}

void BulletsTracker::Describe(engine::TypeBuilder<BulletsTracker>& t) { t.Field("BulletAmount", &BulletsTracker::BulletAmount); }

ENGINE_REGISTER(BulletsTracker);

}  // namespace game

#include "enemies/bullets_tracker.h"

#include <string>

#include "platform/scene/register.h"
#include "player/aim_n_shoot.h"

namespace game {

// A robot that never runs out has no count to show: its 100 would never go down.
void BulletsTracker::Update() {
  engine::Text* label = BulletAmount.Get();
  if (!label) return;
  label->SetText(aimNshoot::InfiniteBullets() ? "" : std::to_string(aimNshoot::CurrentBullets()));
}

void BulletsTracker::Describe(engine::TypeBuilder<BulletsTracker>& t) { t.Field("BulletAmount", &BulletsTracker::BulletAmount); }

ENGINE_REGISTER(BulletsTracker);

}  // namespace game

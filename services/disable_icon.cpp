#include "services/disable_icon.h"

#include "platform/core/log.h"
#include "platform/packages/ads/ad_sdk.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"

namespace game {

// With the SDK present, the icon slot removes its ad. A slot that is gone took its ad with it;
// one that was never set is reported.
void DisableIcon::OnEnable() {
  if (!engine::ads::AdSdk::Instance()) return;
  if (IconAdSlot* slot = Ad.Get()) return slot->OnDisableThat();
  if (Ad.IsNull()) engine::Log::Warning("DisableIcon on " + gameObject().Path() + ": Ad is not set in the inspector !");
}

void DisableIcon::Describe(engine::TypeBuilder<DisableIcon>& t) { t.Field("Ad", &DisableIcon::Ad); }

ENGINE_REGISTER(DisableIcon);

}  // namespace game

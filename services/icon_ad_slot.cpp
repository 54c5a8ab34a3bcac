/*
 * Passes show and destroy requests for one icon ad to the SDK, naming it by this object and
 * sceneIndex, and does nothing when no SDK instance exists.
 */
#include "services/icon_ad_slot.h"

#include "platform/packages/ads/ad_sdk.h"
#include "platform/scene/register.h"
#include "services/service_messages.h"

namespace game {

void IconAdSlot::OnEnable() {
  if (engine::ads::AdSdk* sdk = engine::ads::AdSdk::Instance())
    sdk->ShowIconAd(gameObject(), sceneIndex, animationType, isAnimationInfinite);
}

// After an earlier OnDisableThat, this sends a second destroy request for the same object and
// index.
void IconAdSlot::OnDisable() { OnDisableThat(); }

void IconAdSlot::OnDisableThat() {
  if (engine::ads::AdSdk* sdk = engine::ads::AdSdk::Instance()) sdk->DestroyIconAd(gameObject(), sceneIndex);
}

void IconAdSlot::Describe(engine::TypeBuilder<IconAdSlot>& t) {
  t.Field("sceneIndex", &IconAdSlot::sceneIndex);
  t.Field("animationType", &IconAdSlot::animationType);
  t.Field("isAnimationInfinite", &IconAdSlot::isAnimationInfinite);
  t.Operation(kOnDisableThat, &IconAdSlot::OnDisableThat);
}

ENGINE_REGISTER(IconAdSlot);

}  // namespace game

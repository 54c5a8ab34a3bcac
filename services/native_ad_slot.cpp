/*
 * Passes show and hide requests for one native ad to the SDK, both skipped when no SDK instance
 * exists.
 */
#include "services/native_ad_slot.h"

#include "platform/packages/ads/ad_sdk.h"
#include "platform/scene/register.h"
#include "services/service_messages.h"

namespace game {

void NativeAdSlot::ShowAd() {
  if (engine::ads::AdSdk* sdk = engine::ads::AdSdk::Instance()) sdk->ShowNativeAd(gameObject(), sceneIndex);
}

void NativeAdSlot::OnDisable() { OnDisableThat(); }

// Hiding names the ad by sceneIndex alone, without the object, so the index must still be the one
// ShowAd used.
void NativeAdSlot::OnDisableThat() {
  if (engine::ads::AdSdk* sdk = engine::ads::AdSdk::Instance()) sdk->HideNativeAd(sceneIndex);
}

void NativeAdSlot::Describe(engine::TypeBuilder<NativeAdSlot>& t) {
  t.Field("sceneIndex", &NativeAdSlot::sceneIndex);
  t.Operation("ShowAd", &NativeAdSlot::ShowAd);
  t.Operation(kOnDisableThat, &NativeAdSlot::OnDisableThat);
}

ENGINE_REGISTER(NativeAdSlot);

}  // namespace game

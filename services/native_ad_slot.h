#pragma once
// Shows a native ad over its own user-interface element when asked (ShowAd, bound to a control
// or an animation event in the scene) and hides it when the element is disabled.
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace game {

class NativeAdSlot : public engine::Behaviour {
  ENGINE_TYPE(NativeAdSlot, engine::Behaviour)
 public:
  // Sequence number of the native-ad placement.
  int sceneIndex = 0;

  void ShowAd();
  // Hides the native ad, exactly as disabling does.
  void OnDisableThat();

  static void Describe(engine::TypeBuilder<NativeAdSlot>& t);

 protected:
  void OnDisable() override;
};

}  // namespace game

#pragma once
// Shows an icon ad over its own user-interface element while that element is enabled; each
// enabling shows it again, each disabling destroys it.
#include "platform/packages/ads/ad_types.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace game {

class IconAdSlot : public engine::Behaviour {
  ENGINE_TYPE(IconAdSlot, engine::Behaviour)
 public:
  // Sequence number of the icon-ad placement.
  int sceneIndex = 0;
  engine::ads::IconAnimation animationType = engine::ads::IconAnimation::None;
  bool isAnimationInfinite = false;

  // Removes the icon ad, exactly as disabling does (DisableIcon calls it).
  void OnDisableThat();

  static void Describe(engine::TypeBuilder<IconAdSlot>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game

#pragma once
// Removes an icon ad whenever its own object is enabled: a panel that opens over the icon.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"
#include "services/icon_ad_slot.h"

namespace game {

class DisableIcon : public engine::Behaviour {
  ENGINE_TYPE(DisableIcon, engine::Behaviour)
 public:
  // The icon ad to remove.
  engine::Ref<IconAdSlot> Ad;

  static void Describe(engine::TypeBuilder<DisableIcon>& t);

 protected:
  void OnEnable() override;
};

}  // namespace game

#pragma once
// A gun on a post: its look turns towards what its field of view sees, and its launcher fires
// while the look is on the target (as often as the launcher's rate allows). It has no health of
// its own: a Healthmanager beside it takes the damage and, at the end, removes the launcher and
// the look.
#include "enemies/field_of_view.h"
#include "platform/packages/weapons/weapon_launcher.h"
#include "platform/packages/weapons/weapon_look.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace game {

class SentryGun : public engine::Behaviour {
  ENGINE_TYPE(SentryGun, engine::Behaviour)
 public:
  engine::Ref<FieldOfView> View;
  engine::Ref<engine::WeaponLook> Look;
  engine::Ref<engine::WeaponLauncher> Launcher;

  static void Describe(engine::TypeBuilder<SentryGun>& t);

 protected:
  void Update() override;
};

}  // namespace game

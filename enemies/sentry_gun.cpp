/*
 * Each frame hands the view's current target to the look, then fires the launcher if the look is
 * on that target and the launcher is ready.
 */
#include "enemies/sentry_gun.h"

#include "platform/scene/game_object.h"
#include "platform/scene/register.h"

namespace game {

void SentryGun::Update() {
  engine::WeaponLook* look = Look.Get();
  if (!look) return;  // taken apart at death
  FieldOfView* view = View.Get();
  engine::GameObject* target = view ? view->Target.Get() : nullptr;
  // A target that a transformation switched away is no target.
  if (target && !target->ActiveInHierarchy()) target = nullptr;
  // Assigned even when null, so that a lost or deactivated target does not linger in the look.
  look->Target = engine::Ref<engine::GameObject>(target);
  if (!target || !look->OnTarget()) return;
  if (engine::WeaponLauncher* launcher = Launcher.Get(); launcher && launcher->CanFire()) launcher->Fire();
}

void SentryGun::Describe(engine::TypeBuilder<SentryGun>& t) {
  t.Field("View", &SentryGun::View);
  t.Field("Look", &SentryGun::Look);
  t.Field("Launcher", &SentryGun::Launcher);
}

ENGINE_REGISTER(SentryGun);

}  // namespace game

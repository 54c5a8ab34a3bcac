/*
 * Shows the fight's state and lets the player strike the target. Update looks the target up afresh
 * each frame, then runs down the cool-down that Hit starts. The two share cooling_, so striking is
 * possible again only once Update has brought it to zero.
 */
#include "app/demo_hud.h"

#include <algorithm>
#include <string>

#include "app/demo_scene.h"
#include "platform/core/application.h"
#include "platform/effects/particle_effect.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace app {

using namespace engine;

ENGINE_REGISTER(DemoHud);

void DemoHud::Describe(TypeBuilder<DemoHud>& t) {
  t.Field("Target", &DemoHud::Target);
  t.Field("Turret", &DemoHud::Turret);
  t.Field("Status", &DemoHud::Status);
  t.Field("HealthFill", &DemoHud::HealthFill);
  t.Field("HitButton", &DemoHud::HitButton);
  t.Field("CooldownRing", &DemoHud::CooldownRing);
  t.Field("Blast", &DemoHud::Blast);
  t.Field("HitDamage", &DemoHud::HitDamage);
  t.Field("Cooldown", &DemoHud::Cooldown);
  t.Operation("Hit", &DemoHud::Hit);
}

void DemoHud::Hit() {
  // Tested here too, so a call that bypasses the button's state still cannot strike early.
  if (!Target || cooling_ > 0) return;
  Target->SendMessage("RecieveDamage", HitDamage, SendMessageOptions::DontRequireReceiver);
  cooling_ = Cooldown;
}

void DemoHud::Update() {
  // 1. The status line and the health bar.
  DemoTarget* target = Target ? Target->GetComponent<DemoTarget>() : nullptr;
  if (Status) {
    if (!target)
      Status->SetText(std::string("<color=#37e801>Target destroyed</color> - demo ") +
                      (Application::IsHeadless() ? "over" : "restarts"));
    else if (Turret && !Turret->ActiveSelf())
      Status->SetText("Get ready...");
    else
      Status->SetText("Turret <color=#ff6a3d>firing</color>");
  }
  if (HealthFill) HealthFill->SetFillAmount(target ? target->Health / 100.0f : 0.0f);
  // Plays only on the frame the target goes from present to gone; targetSeen_ starts false, so a
  // missing target sets off nothing.
  if (targetSeen_ && !target && Blast) Blast->Play();
  targetSeen_ = target != nullptr;
  // 2. The hit button cools down after each strike.
  if (cooling_ > 0) cooling_ = std::max(0.0f, cooling_ - Time::DeltaTime());
  if (HitButton) HitButton->SetInteractable(target && cooling_ <= 0);
  // With Cooldown 1.5 and 0.3 seconds left the ring is 0.8 full; a Cooldown of zero shows it full
  // and avoids the division.
  if (CooldownRing) CooldownRing->SetFillAmount(Cooldown > 0 ? 1 - cooling_ / Cooldown : 1);
}

}  // namespace app

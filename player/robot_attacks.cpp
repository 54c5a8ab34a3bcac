#include "player/robot_attacks.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "player/button_cooldown.h"
#include "player/player_messages.h"
#include "player/robot_names.h"

namespace game {

void RobotAttacks::Punchit() { Attack(Punch, robot::kPunch); }

void RobotAttacks::Kickit() { Attack(Kick, robot::kKick); }

void RobotAttacks::Attack(const engine::Ref<engine::Button>& button, const char* trigger) {
  // 1. The pressed button waits out its cool-down.
  if (engine::Button* b = button.Get()) b->SetInteractable(false);
  // 2. The attack animation.
  if (engine::Animator* a = anim.Get()) a->SetTrigger(trigger);
  // 3. The cool-down runs on the handler, so that it ends even if the robot is switched away.
  StartButtonCooldown(*this, TimeToActivateButtons, button);
}

void RobotAttacks::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& touched = other.gameObject();
  // 1. What was touched, for the log.
  engine::Log::Info(touched.Name());
  // 2. Targets take the hit; anything else only stops the swing.
  if (_Mask.Contains(touched.Layer()))
    touched.SendMessage(kRecieveDamage, MeleeDamage, engine::SendMessageOptions::DontRequireReceiver);
  // 3. One contact per swing.
  if (engine::BoxCollider* box = collider.Get()) box->SetEnabled(false);
}

void RobotAttacks::Describe(engine::TypeBuilder<RobotAttacks>& t) {
  t.Field("_Mask", &RobotAttacks::_Mask);
  t.Field("Kick", &RobotAttacks::Kick);
  t.Field("Punch", &RobotAttacks::Punch);
  t.Field("collider", &RobotAttacks::collider);
  t.Field("anim", &RobotAttacks::anim);
  t.Field("TimeToActivateButtons", &RobotAttacks::TimeToActivateButtons);
  t.Field("MeleeDamage", &RobotAttacks::MeleeDamage).Range(1, 2000);
  t.Operation(kPunchit, &RobotAttacks::Punchit);
  t.Operation(kKickit, &RobotAttacks::Kickit);
}

ENGINE_REGISTER(RobotAttacks);

}  // namespace game

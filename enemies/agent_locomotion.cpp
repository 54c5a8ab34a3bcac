/*
 * Each frame turns the navigation agent's speed into a damped 0 to 1 animation parameter.
 */
#include "enemies/agent_locomotion.h"

#include "enemies/enemy_names.h"

#include "platform/scene/game_object.h"
#include "platform/scene/register.h"
#include "platform/time/clock.h"

namespace game {

void AgentLocomotion::Awake() {
  if (!Agent) Agent = GetComponent<engine::NavMeshAgent>();
}

void AgentLocomotion::Update() {
  engine::Animator* anim = Anim.Get();
  engine::NavMeshAgent* agent = Agent.Get();
  if (!anim || FullSpeed <= 0) return;
  // A missing or disabled agent counts as speed 0, so the blend settles back to standing.
  const float speed = agent && agent->IsActiveAndEnabled() ? engine::math::Magnitude(agent->Velocity()) : 0;
  // With FullSpeed 4, a speed of 2 gives 0.5, and 6 gives 1.5, clamped to 1.
  anim->SetFloat(kLocomotionForward, engine::math::Clamp01(speed / FullSpeed), kDampTime, engine::Time::DeltaTime());
}

void AgentLocomotion::Describe(engine::TypeBuilder<AgentLocomotion>& t) {
  t.Field("Anim", &AgentLocomotion::Anim);
  t.Field("Agent", &AgentLocomotion::Agent);
  t.Field("FullSpeed", &AgentLocomotion::FullSpeed);
}

ENGINE_REGISTER(AgentLocomotion);

}  // namespace game

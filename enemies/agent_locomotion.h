#pragma once
// Feeds an animation graph's walk blend from a navigation agent: "Forward" follows the agent's
// speed over `FullSpeed` (damped), so a roaming creature walks, runs and stands as it moves.
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace game {

class AgentLocomotion : public engine::Behaviour {
  ENGINE_TYPE(AgentLocomotion, engine::Behaviour)
 public:
  static constexpr float kDampTime = 0.1f;

  engine::Ref<engine::Animator> Anim;
  engine::Ref<engine::NavMeshAgent> Agent;  // found on the same object when not set
  float FullSpeed = 4;                      // the agent's speed that plays the run

  static void Describe(engine::TypeBuilder<AgentLocomotion>& t);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game

#pragma once
// A wild lizard: it wanders to a random nearby point of the navigation mesh every
// `NextDestinationTime` seconds until its field of view reports a target; then it walks to the
// target, faces it, and once within `stoppingDistance` stands still and starts its attack
// animation, once per target. While the target stays within reach the claws swipe every
// `ClawsInterval` seconds: the claws' hit box opens for a moment and lands `ClawsDamage` on the
// first opponent inside it, the way a brute's fists land. Losing the target sends it wandering
// again.
#include "enemies/ai_hit_box_damage.h"
#include "enemies/field_of_view.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace game {

class LizardAI : public engine::Behaviour {
  ENGINE_TYPE(LizardAI, engine::Behaviour)
 public:
  // Set with the scene content.
  engine::Ref<engine::NavMeshAgent> agent;
  float NextDistance = 0;  // radius of the wander destinations
  bool Target = false;     // engaged
  float stoppingDistance = 0;
  engine::Ref<engine::Animator> anim;
  float NextDestinationTime = 0;
  float EnemywalkSpeed = 0;  // restored when a target is lost
  engine::Ref<FieldOfView> View;
  engine::Ref<AIHitBoxDamage> ClawsHitBox;  // in front of its jaws
  float ClawsDamage = 40;                   // of a swipe that lands, 0..2000
  float ClawsInterval = 1.5f;               // seconds between swipes, 0.3..10
  engine::LayerMask ClawsMask;              // the opponents' layers

  // The wander routine: a destination, a wait, and the next routine, until engaged.
  engine::Routine AssignPoint();
  // A point of the navigation mesh near `center`; false when sampling found none.
  static bool GetRandomPoint(engine::Vector3 center, float maxDistance, engine::Vector3& point);

  float Distance() const { return distance_; }
  engine::GameObject* CurrentTarget() const { return target_.Get(); }

  static void Describe(engine::TypeBuilder<LizardAI>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  // A swipe: the hit box opens armed, and closes again after a moment.
  void Swipe();
  void CloseClaws();

  float distance_ = 0;
  float sinceSwipe_ = 0;  // seconds within reach since the last swipe
  float clawsOpen_ = 0;   // seconds the open hit box has left
  engine::Ref<engine::GameObject> target_;
  bool once_ = true;  // an attack may still start for the current target
  bool targetAvailable_ = false;
};

}  // namespace game

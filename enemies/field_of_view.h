#pragma once
// What an enemy sees: a cone of `viewAngle` degrees and `viewRadius` in front of it, searched for
// objects on the `targetMask` layers a hundredth of a second after it is enabled and then every
// 0.15 s, each view at a moment of its own within that interval (so that a crowd's searches
// spread over the frames instead of all falling in one). The single-target search
// keeps one `Target` (and its "LookAt" child, the preferred aim point) and looks through walls;
// the multi-target search collects every object in the cone that no `obstacleMask` wall hides.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace game {

class FieldOfView : public engine::Behaviour {
  ENGINE_TYPE(FieldOfView, engine::Behaviour)
 public:
  static constexpr float kFirstSearchDelay = 0.01f;  // seconds of game time after enabling
  static constexpr float kSearchInterval = 0.15f;    // seconds of game time between two searches

  bool GiveSingleTarget = true;
  float viewRadius = 0;
  float viewAngle = 0;  // full opening of the cone, degrees
  engine::LayerMask targetMask;
  engine::LayerMask obstacleMask;  // blocks the multi-target search only
  std::vector<engine::Ref<engine::GameObject>> visibleTargets;
  engine::Ref<engine::GameObject> Target;
  engine::Ref<engine::GameObject> LookAt;

  // A horizontal unit direction `angleInDegrees` about the up axis, from the own heading unless
  // global: for drawing the cone.
  engine::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;
  // One search now, as the routine makes it.
  void Search();

  static void Describe(engine::TypeBuilder<FieldOfView>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine FindTargetsWithDelay();
  void FindVisibleTargets();
  void FindSingleTarget();
  bool InCone(engine::Vector3 direction) const;

  engine::RoutineHandle search_;
};

}  // namespace game

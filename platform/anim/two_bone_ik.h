#pragma once
// Two-bone IK: turns an upper bone and its middle bone (an upper arm and a forearm, a thigh and a
// shin) so that the end node (the hand, the foot) reaches a goal, with a hint that says which way
// the middle joint (the elbow, the knee) points. The bones keep their lengths; a goal beyond reach
// leaves the limb straight towards it. The animator runs it after the clips, in its IK pass.
#include "platform/core/math.h"

namespace engine {

class Transform;

struct TwoBoneGoal {
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  float positionWeight = 1;  // 0 leaves the end where the clips put it
  float rotationWeight = 0;  // how far the end node turns to the goal's rotation
  bool hasHint = false;
  Vector3 hint{0};           // world position the middle joint bends towards
};

// Steps: (1) bend the middle joint so the end lies as far from the upper joint as the goal (law
// of cosines); (2) swing the upper bone so the end points at the goal; (3) turn the limb about
// the line to the goal so the middle joint faces the hint; (4) turn the end node to the goal's
// rotation by its weight.
void SolveTwoBoneIk(Transform& upper, Transform& middle, Transform& end, const TwoBoneGoal& goal);

}  // namespace engine

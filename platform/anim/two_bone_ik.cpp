#include "platform/anim/two_bone_ik.h"

#include <cmath>

#include "platform/scene/transform.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-8f;

float InteriorAngle(Vector3 at, Vector3 p, Vector3 q) {
  Vector3 u = math::Normalized(p - at), v = math::Normalized(q - at);
  return std::acos(math::Clamp(glm::dot(u, v), -1.0f, 1.0f));
}

// Any direction square to `v`, for a limb with no bend to read its plane from.
Vector3 Perpendicular(Vector3 v) {
  Vector3 p = glm::cross(v, math::Up());
  if (math::SqrMagnitude(p) < 1e-6f) p = glm::cross(v, math::Forward());
  return math::Normalized(p);
}

}  // namespace

void SolveTwoBoneIk(Transform& upper, Transform& middle, Transform& end, const TwoBoneGoal& goal) {
  Vector3 a = upper.Position(), b = middle.Position(), c = end.Position();
  float lab = math::Distance(a, b), lbc = math::Distance(b, c);
  if (lab < 1e-6f || lbc < 1e-6f) return;
  Vector3 target = c + (goal.position - c) * math::Clamp01(goal.positionWeight);
  float lat = math::Clamp(math::Distance(a, target), std::fabs(lab - lbc) + 1e-6f, lab + lbc);

  // 1. The middle joint's angle that puts the end `lat` away from the upper joint.
  float wanted = std::acos(math::Clamp((lab * lab + lbc * lbc - lat * lat) / (2 * lab * lbc), -1.0f, 1.0f));
  float now = InteriorAngle(b, a, c);
  Vector3 bendAxis = glm::cross(b - a, c - b);
  if (math::SqrMagnitude(bendAxis) < kTiny) {
    // Straight: bend in the plane of the hint, or any plane (step 3 turns it to the hint).
    bendAxis = goal.hasHint ? glm::cross(b - a, goal.hint - b) : Vector3(0);
    if (math::SqrMagnitude(bendAxis) < kTiny) bendAxis = Perpendicular(b - a);
  }
  middle.SetRotation(math::AngleAxis((now - wanted) * math::kRad2Deg, bendAxis) * middle.Rotation());

  // 2. The upper bone swings the end onto the goal's line.
  upper.SetRotation(math::FromToRotation(end.Position() - a, target - a) * upper.Rotation());

  // 3. About that line, the middle joint turns to face the hint.
  if (goal.hasHint) {
    Vector3 line = math::Normalized(target - a);
    Vector3 toMiddle = math::ProjectOnPlane(middle.Position() - a, line);
    Vector3 toHint = math::ProjectOnPlane(goal.hint - a, line);
    if (math::SqrMagnitude(toMiddle) > kTiny && math::SqrMagnitude(toHint) > kTiny && line != Vector3(0))
      upper.SetRotation(math::AngleAxis(math::SignedAngle(toMiddle, toHint, line), line) * upper.Rotation());
  }

  // 4. The end node's rotation.
  float rw = math::Clamp01(goal.rotationWeight);
  if (rw > 0) end.SetRotation(math::Slerp(end.Rotation(), goal.rotation, rw));
}

}  // namespace engine

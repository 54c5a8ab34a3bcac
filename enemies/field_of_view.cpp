#include "enemies/field_of_view.h"

#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/register.h"
#include "platform/scene/transform.h"

namespace game {

namespace {
constexpr const char* kLookAtTag = "LookAt";
}  // namespace

void FieldOfView::OnEnable() { search_ = StartRoutine(FindTargetsWithDelay()); }

void FieldOfView::OnDisable() {
  // Target and LookAt stay as they were: an attacking enemy keeps its target fixed.
  if (search_) StopRoutine(search_);
  search_ = {};
}

engine::Routine FieldOfView::FindTargetsWithDelay() {
  co_await engine::WaitForSeconds(kFirstSearchDelay);
  Search();
  // Each view's place in the interval comes from its slot number, spread by the golden ratio:
  // views made one after another search in different frames, the same way in every run.
  const double phase = std::fmod(static_cast<double>(Id().index) * 0.6180339887498949, 1.0);
  co_await engine::WaitForSeconds(static_cast<float>(phase) * kSearchInterval);
  while (true) {
    Search();
    co_await engine::WaitForSeconds(kSearchInterval);
  }
}

void FieldOfView::Search() {
  if (GiveSingleTarget)
    FindSingleTarget();
  else
    FindVisibleTargets();
}

bool FieldOfView::InCone(engine::Vector3 direction) const {
  return engine::math::Angle(transform().Forward(), direction) < viewAngle / 2;
}

void FieldOfView::FindVisibleTargets() {
  const engine::Vector3 own = transform().Position();
  // 1. Forget the last look.
  visibleTargets.clear();
  // 2. Every target volume in reach.
  for (engine::Collider* volume : engine::Physics::OverlapSphere(own, viewRadius, targetMask)) {
    // 3. In the cone and not behind an obstacle.
    engine::GameObject& object = volume->gameObject();
    const engine::Vector3 toObject = object.transform().Position() - own;
    const engine::Vector3 d = engine::math::Normalized(toObject);
    if (!InCone(d)) continue;
    if (engine::Physics::Raycast(own, d, engine::math::Magnitude(toObject), obstacleMask)) continue;
    visibleTargets.emplace_back(&object);
  }
}

void FieldOfView::FindSingleTarget() {
  const engine::Vector3 own = transform().Position();
  // 1. Every target volume in reach.
  const std::vector<engine::Collider*> volumes = engine::Physics::OverlapSphere(own, viewRadius, targetMask);
  // 2. The last volume inside the cone wins; walls do not hide it.
  for (engine::Collider* volume : volumes) {
    engine::GameObject& object = volume->gameObject();
    if (InCone(engine::math::Normalized(object.transform().Position() - own))) Target = &object;
  }
  // 3. The preferred aim point: the last direct child tagged "LookAt".
  if (engine::GameObject* target = Target.Get())
    for (engine::GameObject* child : target->Children())
      if (child->CompareTag(kLookAtTag)) LookAt = child;
  // 4. An empty sphere loses the target; volumes outside the cone do not.
  if (volumes.empty()) Target.Reset();
}

engine::Vector3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  if (!angleIsGlobal) angleInDegrees += transform().EulerAngles().y;
  const float a = angleInDegrees * engine::math::kDeg2Rad;
  return {std::sin(a), 0, std::cos(a)};
}

void FieldOfView::Describe(engine::TypeBuilder<FieldOfView>& t) {
  t.Field("GiveSingleTarget", &FieldOfView::GiveSingleTarget);
  t.Field("viewRadius", &FieldOfView::viewRadius);
  t.Field("viewAngle", &FieldOfView::viewAngle);
  t.Field("targetMask", &FieldOfView::targetMask);
  t.Field("obstacleMask", &FieldOfView::obstacleMask);
  t.Field("visibleTargets", &FieldOfView::visibleTargets);
  t.Field("Target", &FieldOfView::Target);
  t.Field("LookAt", &FieldOfView::LookAt);
}

ENGINE_REGISTER(FieldOfView);

}  // namespace game

#include "platform/packages/camera_bumper/camera_bumper.h"

#include <algorithm>

#include "platform/packages/camera_bumper/visual_bounds.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {
// Where the cast starts: the middle of what the target looks like, or its position.
Vector3 CastOrigin(const GameObject& target) {
  if (const VisualBounds* bounds = target.GetComponent<VisualBounds>(); bounds && bounds->HasRenderers())
    return bounds->WorldBounds().Center();
  return target.transform().Position();
}

bool Within(const GameObject& object, const GameObject* node) {
  return node && object.transform().IsChildOf(node->transform());  // the node itself or below it
}
}  // namespace

void CameraBumper::AddIgnore(GameObject* object) {
  if (!object) return;
  for (const Ref<GameObject>& r : Ignore)
    if (r.Get() == object) return;
  Ignore.emplace_back(object);
}

void CameraBumper::RemoveIgnore(GameObject* object) {
  std::erase_if(Ignore, [object](const Ref<GameObject>& r) { return !r || r.Get() == object; });
}

bool CameraBumper::IsIgnored(const GameObject* object) const {
  for (; object; object = object->Parent())
    for (const Ref<GameObject>& r : Ignore)
      if (r.Get() == object) return true;
  return false;
}

Vector3 CameraBumper::UpdatePosition(const GameObject& target, const GameObject* camera, Vector3 wanted,
                                     float /*factor*/) const {
  if (!IsActiveAndEnabled()) return wanted;
  return ClearPoint(CastOrigin(target), target, camera, wanted);
}

bool CameraBumper::Blocks(const GameObject* obstacle, const GameObject& target, const GameObject* camera) const {
  if (!obstacle || IsIgnored(obstacle)) return false;
  return !Within(*obstacle, &target) && !Within(*obstacle, camera);
}

Vector3 CameraBumper::ClearPoint(Vector3 origin, const GameObject& target, const GameObject* camera, Vector3 wanted,
                                 float radius) const {
  // 1. From the origin towards the wanted position.
  const Vector3 towards = wanted - origin;
  const float length = glm::length(towards);
  if (!(length > 1e-4f)) return wanted;
  const Vector3 direction = towards / length;
  // 2. Everything a sphere meets on the way, nearest first; the target, the camera and the
  //    ignored objects do not block.
  for (const RaycastHit& hit : Physics::SphereCastAll(origin, radius < 0 ? CastRadius : radius, direction, length, LayerMask,
                                                      QueryTriggers::Ignore)) {
    if (!Blocks(hit.gameObject(), target, camera)) continue;
    // 3. The first obstacle: stop short of where the sphere touched it.
    return origin + direction * std::max(hit.distance - Margin, 0.0f);
  }
  // 4. Nothing in the way.
  return wanted;
}

ENGINE_REGISTER(CameraBumper);

}  // namespace engine

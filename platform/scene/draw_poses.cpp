#include "platform/scene/draw_poses.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace engine {

DrawPoses& DrawPoses::Of(World& world) { return world.Registry<DrawPoses>(); }

DrawPoses::Pose DrawPoses::PoseOf(const Transform& t) { return {t.Position(), t.Rotation()}; }

void DrawPoses::Track(GameObject& object) {
  Pose now = PoseOf(object.transform());
  entries_[object.Id()] = {&object, now, now};
}

void DrawPoses::Untrack(const GameObject& object) { entries_.erase(object.Id()); }

void DrawPoses::BeforeStep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    GameObject* object = it->second.object.Get();
    if (!object) {
      it = entries_.erase(it);
      continue;
    }
    // 1. Moved by code since the last step: the step starts from there.
    Pose now = PoseOf(object->transform());
    if (now.position != it->second.current.position || now.rotation != it->second.current.rotation)
      it->second.current = now;
    ++it;
  }
}

void DrawPoses::AfterStep() {
  // 2. The step's pose is the current one, the one before it the previous.
  for (auto& [id, entry] : entries_)
    if (GameObject* object = entry.object.Get()) {
      entry.previous = entry.current;
      entry.current = PoseOf(object->transform());
    }
}

Matrix4 DrawPoses::DrawMatrix(const Transform& t, float fraction) const {
  if (entries_.empty()) return t.LocalToWorldMatrix();
  for (const Transform* a = &t; a; a = a->Parent()) {
    auto it = entries_.find(a->gameObject().Id());
    if (it == entries_.end()) continue;
    const Entry& e = it->second;
    const Pose stepped = PoseOf(*a);
    if (stepped.position != e.current.position || stepped.rotation != e.current.rotation) break;
    const Vector3 position = math::Lerp(e.previous.position, e.current.position, fraction);
    const Quaternion rotation = math::Slerp(e.previous.rotation, e.current.rotation, fraction);
    // The rigid move from the stepped pose to the drawn one, applied to all it carries.
    const Matrix4 drawn = glm::translate(Matrix4(1), position) * glm::mat4_cast(rotation);
    const Matrix4 steppedInverse = glm::mat4_cast(glm::inverse(stepped.rotation)) * glm::translate(Matrix4(1), -stepped.position);
    return drawn * steppedInverse * t.LocalToWorldMatrix();
  }
  return t.LocalToWorldMatrix();
}

Matrix4 DrawMatrixOf(const Transform& t) {
  World& world = t.gameObject().world();
  const DrawPoses* poses = world.FindRegistry<DrawPoses>();
  return poses ? poses->DrawMatrix(t, world.clock().FixedStepFraction()) : t.LocalToWorldMatrix();
}

}  // namespace engine

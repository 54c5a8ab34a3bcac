/*
 * Keeps the last two stepped poses of each tracked object and blends them into the matrix it is
 * drawn with. The entries are packed in one array and an id map holds each object's index in it,
 * so the two must change together. BeforeStep and AfterStep go around each physics step;
 * DrawMatrix only reads what they left. DrawMatrixOf supplies the clock's fraction and falls back
 * to the world matrix.
 */
#include "platform/scene/draw_poses.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace engine {

DrawPoses& DrawPoses::Of(World& world) { return world.Registry<DrawPoses>(); }

DrawPoses::Pose DrawPoses::PoseOf(const Transform& t) { return {t.Position(), t.Rotation()}; }

// Both poses start at the present one, so nothing is blended until a step has run. Tracking an
// object again resets its entry instead of adding a second.
void DrawPoses::Track(GameObject& object) {
  const Pose now = PoseOf(object.transform());
  if (const Place* place = places_.Find(object.Id())) {
    entries_[place->at] = {&object, now, now};
    return;
  }
  places_.Take(object.Id()).at = static_cast<uint32_t>(entries_.size());
  entries_.push_back({&object, now, now});
}

void DrawPoses::Untrack(const GameObject& object) {
  if (const Place* place = places_.Find(object.Id())) Remove(place->at);
}

const DrawPoses::Entry* DrawPoses::Find(ObjectId id) const {
  const Place* place = places_.Find(id);
  return place ? &entries_[place->at] : nullptr;
}

// Fills the gap with the last entry: removing index 0 from A, B, C leaves C, B, and C's place
// becomes 0. The last entry itself skips the move, as its place has just been erased.
void DrawPoses::Remove(size_t at) {
  places_.Erase(entries_[at].object.Id());
  if (at + 1 != entries_.size()) {
    entries_[at] = entries_.back();
    places_.Find(entries_[at].object.Id())->at = static_cast<uint32_t>(at);
  }
  entries_.pop_back();
}

void DrawPoses::BeforeStep() {
  for (size_t i = 0; i < entries_.size();) {
    Entry& e = entries_[i];
    GameObject* object = e.object.Get();
    if (!object) {
      // The index stays put, since another entry may now stand at i.
      Remove(i);
      continue;
    }
    // 1. Moved by code since the last step: the step starts from there.
    const Pose now = PoseOf(object->transform());
    // Only the current pose changes here; AfterStep then makes it the previous one. Moved by code
    // to x = 10 and stepped to 10.2, the object is drawn between those two.
    if (now.position != e.current.position || now.rotation != e.current.rotation) e.current = now;
    ++i;
  }
}

void DrawPoses::AfterStep() {
  // 2. The step's pose is the current one, the one before it the previous.
  for (Entry& e : entries_)
    if (GameObject* object = e.object.Get()) {
      e.previous = e.current;
      e.current = PoseOf(object->transform());
    }
}

Matrix4 DrawPoses::DrawMatrix(const Transform& t, float fraction) const {
  if (entries_.empty()) return t.LocalToWorldMatrix();
  for (const Transform* a = &t; a; a = a->Parent()) {
    const Entry* found = Find(a->gameObject().Id());
    if (!found) continue;
    const Entry& e = *found;
    const Pose stepped = PoseOf(*a);
    // Moved by code after the step: drawn where it stands, without trying ancestors further up.
    if (stepped.position != e.current.position || stepped.rotation != e.current.rotation) break;
    // From x = 2 to x = 3 at fraction 0.25, this gives 2.25.
    const Vector3 position = math::Lerp(e.previous.position, e.current.position, fraction);
    const Quaternion rotation = math::Slerp(e.previous.rotation, e.current.rotation, fraction);
    // The rigid move from the stepped pose to the drawn one, applied to all it carries.
    const Matrix4 drawn = glm::translate(Matrix4(1), position) * glm::mat4_cast(rotation);
    // The inverse undoes the translation first, then the rotation. Scale is in neither pose, so it
    // comes only from the world matrix.
    const Matrix4 steppedInverse = glm::mat4_cast(glm::inverse(stepped.rotation)) * glm::translate(Matrix4(1), -stepped.position);
    return drawn * steppedInverse * t.LocalToWorldMatrix();
  }
  return t.LocalToWorldMatrix();
}

Matrix4 DrawMatrixOf(const Transform& t) {
  World& world = t.gameObject().world();
  // Only looks the registry up, so drawing does not create one in a world that tracks nothing.
  const DrawPoses* poses = world.FindRegistry<DrawPoses>();
  return poses ? poses->DrawMatrix(t, world.clock().FixedStepFraction()) : t.LocalToWorldMatrix();
}

}  // namespace engine

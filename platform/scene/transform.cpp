/*
 * Turns local placement into world placement on demand and keeps the object tree consistent when a
 * parent changes. Setters convert world values into the parent's frame, store them as local ones
 * and call MarkChanged, which spreads staleness downwards. Reads go the other way: UpdatePose and
 * UpdateMatrix ask the parent first, up to the root, and then clear their own flag.
 */
#include "platform/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/world.h"

namespace engine {

static const Transform* ParentOf(const Transform& t) {
  GameObject* p = t.gameObject().Parent();
  return p ? &p->transform() : nullptr;
}

// The version and the watcher come before the early return, so each change made here is counted
// even when nobody has read the placement since. The watcher is told before the flags are set: it
// should only note the change, as a read at that point may still give the old cached placement.
void Transform::MarkChanged() {
  ++version_;
  if (watcher_) watcher_->TransformChanged();
  // Refreshing a child first refreshes the same cache of its parent, so a stale parent cannot have
  // a fresh child. Both flags are needed: with only the matrix stale, a child may still hold a
  // fresh pose.
  if (poseStale_ && matrixStale_) return;  // everything below is stale already
  poseStale_ = matrixStale_ = true;
  for (GameObject* child : owner_->children_) child->transform_.MarkChanged();
}

void Transform::UpdatePose() const {
  const Transform* p = ParentOf(*this);
  if (p) {
    // The position goes through each ancestor's own placement in turn, as a point placed under
    // the parent would.
    position_ = p->TransformPoint(localPosition_);
    // Reading the parent's Rotation() also clears its stale pose, which the early return in
    // MarkChanged relies on; TransformPoint alone would not do that. Normalizing keeps rounding
    // errors from growing with depth.
    rotation_ = glm::normalize(p->Rotation() * localRotation_);
    lossyScale_ = p->LossyScale() * localScale_;
  } else {
    position_ = localPosition_;
    rotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  poseStale_ = false;
}

void Transform::UpdateMatrix() const {
  // Applied right to left: scale, rotation, then translation. With position (1,0,0), no rotation
  // and scale 2, the point (1,0,0) lands on (3,0,0).
  Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4(1), localScale_);
  const Transform* p = ParentOf(*this);
  matrix_ = p ? p->LocalToWorldMatrix() * local : local;
  matrixStale_ = false;
}

void Transform::SetPosition(Vector3 position) {
  const Transform* p = ParentOf(*this);
  localPosition_ = p ? p->InverseTransformPoint(position) : position;
  MarkChanged();
}

void Transform::SetRotation(Quaternion rotation) {
  const Transform* p = ParentOf(*this);
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  localRotation_ = glm::normalize(p ? glm::inverse(p->Rotation()) * rotation : rotation);
  MarkChanged();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  // The position is taken into the parent's frame as it stands: the object's own turn does not
  // enter it, so both can be set before anyone hears of the change, once.
  const Transform* p = ParentOf(*this);
  localPosition_ = p ? p->InverseTransformPoint(position) : position;
  localRotation_ = glm::normalize(p ? glm::inverse(p->Rotation()) * rotation : rotation);
  MarkChanged();
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

// Works from local values alone, up to the root, never from the caches; that is why UpdatePose can
// call it while they are stale.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localPosition_ + localRotation_ * (localScale_ * local);
  const Transform* parent = ParentOf(*this);
  return parent ? parent->TransformPoint(p) : p;
}

// Undoes the outermost ancestor first, then this transform's position, rotation and scale. Without
// a parent or rotation, at position (1,0,0) with scale 2, the world point (5,0,0) gives (2,0,0).
// An axis scaled to almost 0 gives 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* parent = ParentOf(*this);
  Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  Vector3 d = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safe = [](float s) { return std::fabs(s) < 1e-12f ? 0.0f : 1.0f / s; };
  return {d.x * safe(localScale_.x), d.y * safe(localScale_.y), d.z * safe(localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 local) const {
  Vector3 v = localRotation_ * (localScale_ * local);
  const Transform* parent = ParentOf(*this);
  return parent ? parent->TransformVector(v) : v;
}

void Transform::Translate(Vector3 delta, Space space) {
  // Self uses the rotation only, so an object scaled by 3 still moves by the length of `delta`.
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
  Quaternion q = math::Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left (below) about the
    // world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  Quaternion q = math::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 d = target - Position();
  // Closer than 1e-6 there is no usable direction, so the rotation stays as it is.
  if (math::SqrMagnitude(d) < 1e-12f) return;
  SetRotation(math::LookRotation(d, up));
}

Transform* Transform::Parent() const {
  GameObject* p = owner_->Parent();
  return p ? &p->transform() : nullptr;
}

int Transform::ChildCount() const { return static_cast<int>(owner_->Children().size()); }

// An index out of range throws; a negative one becomes a huge size_t and throws as well.
Transform& Transform::GetChild(int index) const { return owner_->Children().at(static_cast<size_t>(index))->transform(); }

Transform* Transform::Find(std::string_view path) const {
  const GameObject* current = owner_;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    // The first child of that name is taken and the search does not come back to a later one of
    // the same name. An empty path ends at the starting object, which is returned as null.
    for (GameObject* child : current->Children())
      if (child->Name() == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current == owner_ ? nullptr : &const_cast<GameObject*>(current)->transform();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject& self = *owner_;
  GameObject* newParent = parent ? &parent->gameObject() : nullptr;
  if (newParent == self.parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == &self) return;  // a parent cannot move under its own subtree
  // Read while the old parent is still linked, since these values are derived through it.
  Vector3 position = Position();
  Quaternion rotation = Rotation();
  Vector3 scale = LossyScale();
  World& world = self.world();
  if (self.parent_) {
    auto& siblings = self.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &self), siblings.end());
    self.parent_->MarkSubtreeChanged();
  } else if (!self.template_) {
    world.RemoveRoot(self);
  }
  self.parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(&self);
    newParent->MarkSubtreeChanged();
  } else {
    self.template_ = false;
    world.AddRoot(self);
  }
  if (worldPositionStays) {
    SetPositionAndRotation(position, rotation);
    Vector3 parentScale = newParent ? newParent->transform().LossyScale() : Vector3(1);
    // A world scale of 6 under a parent of scale 3 gives a local 2. Where the parent's scale is
    // almost 0, the world value itself is kept.
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    localScale_ = {div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)};
  }
  // Needed in both cases: `localScale_` was written directly above, and with the local placement
  // kept the new parent alone changes the world placement.
  MarkChanged();
  // Comes last, so that it meets the object under its new parent and with its final placement.
  Lifecycle::Refresh(self);
}

Transform& Transform::Root() {
  GameObject* o = owner_;
  while (o->parent_) o = o->parent_;
  return o->transform();
}

// True for the transform itself as well.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const GameObject* o = owner_; o; o = o->parent_)
    if (o == ancestor.owner_) return true;
  return false;
}

}  // namespace engine

#pragma once
// Placement of a scene object: local position, rotation and scale under its parent, and the world
// placement derived from them. World values are cached: a change of the local values marks this
// transform and every one below it as stale, and the next read computes them again from the
// parent's cached values. Each marking also counts up Version(), so a system that keeps its own
// copy of a world placement can tell, without reading it, whether it may have changed.
#include <cstdint>
#include <string_view>

#include "platform/core/math.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// A system that keeps its own copy of some objects' placements hears of each change of them, so
// that it looks only at what changed instead of every copy it keeps. Told with each count of
// Version(); between two tellings it should read the placement (as it would to refresh its copy).
class TransformWatcher {
 public:
  virtual void TransformChanged() = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalScale() const { return localScale_; }
  Vector3 LocalEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkChanged();
  }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = glm::normalize(q);
    MarkChanged();
  }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkChanged();
  }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(math::Euler(degrees)); }

  Vector3 Position() const {
    if (poseStale_) UpdatePose();
    return position_;
  }
  Quaternion Rotation() const {
    if (poseStale_) UpdatePose();
    return rotation_;
  }
  Vector3 EulerAngles() const { return math::EulerAngles(Rotation()); }
  Vector3 LossyScale() const {
    if (poseStale_) UpdatePose();
    return lossyScale_;
  }
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 degrees) { SetRotation(math::Euler(degrees)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 Forward() const { return Rotation() * math::Forward(); }
  Vector3 Right() const { return Rotation() * math::Right(); }
  Vector3 Up() const { return Rotation() * math::Up(); }
  void SetForward(Vector3 forward) { SetRotation(math::LookRotation(forward, math::Up())); }

  const Matrix4& LocalToWorldMatrix() const {
    if (matrixStale_) UpdateMatrix();
    return matrix_;
  }
  Matrix4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return glm::inverse(Rotation()) * world; }
  Vector3 TransformVector(Vector3 local) const;  // with scale

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void LookAt(Vector3 worldTarget, Vector3 up = math::Up());
  void LookAt(const Transform& target, Vector3 up = math::Up()) { LookAt(target.Position(), up); }

  // Hierarchy (kept on the object; these read it).
  Transform* Parent() const;
  int ChildCount() const;
  Transform& GetChild(int index) const;
  Transform* Find(std::string_view childPath) const;  // "A/B" below this one
  // Re-parent, keeping the world placement (default) or the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  bool IsChildOf(const Transform& ancestor) const;

  // Counts up whenever the world placement may have changed (this one's or an ancestor's local
  // values, or the parent). Read the placement first, then the version, to see every later change.
  uint64_t Version() const { return version_; }
  // One watcher at most (the physics keeps the volumes' placements); null: none.
  void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
  TransformWatcher* Watcher() const { return watcher_; }

 private:
  void MarkChanged();  // this one and everything below it is stale
  void UpdatePose() const;
  void UpdateMatrix() const;

  GameObject* owner_;
  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  // The cache. A stale flag set here is set on every descendant too.
  mutable Vector3 position_{0};
  mutable Quaternion rotation_{1, 0, 0, 0};
  mutable Vector3 lossyScale_{1};
  mutable Matrix4 matrix_{1};
  mutable bool poseStale_ = true;
  mutable bool matrixStale_ = true;
  uint64_t version_ = 1;
  TransformWatcher* watcher_ = nullptr;
};

}  // namespace engine

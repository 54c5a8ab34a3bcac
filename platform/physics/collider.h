#pragma once
// A collision volume: the base of the box, sphere, capsule and mesh colliders.
//
// A volume belongs to its object's layer and is moved by the rigid body on its object or on the
// nearest ancestor (its attached body); without one it is static geometry that code may still
// move. A trigger volume does not block anything: it reports volumes that start touching it
// (OnTriggerEnter on the behaviours of both sides, see physics_world.h). Disabling the component
// or deactivating its object takes the volume out of the simulation and of every query.
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/collision.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

class RigidBody;
namespace physics_detail {
struct ColliderProxy;
struct Access;
}  // namespace physics_detail

class Collider : public Component {
  ENGINE_TYPE(Collider, Component)
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // The body moving this volume (on its object or the nearest ancestor), or null.
  RigidBody* AttachedRigidBody() const;
  // The volume's extent in world space, from its object's current placement.
  Bounds GetBounds() const;
  // The geometry in the object's frame (before scale).
  virtual ColliderShape Shape() const = 0;
  // World-space triangles of the volume, appended (spheres and capsules approximated).
  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;
  ShapePlacement Placement() const;

  static void Describe(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger_); }

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The shape changed: the simulation takes the new one at once.
  void ShapeChanged();

 private:
  friend struct physics_detail::Access;
  physics_detail::ColliderProxy* proxy_ = nullptr;
  bool isTrigger_ = false;
};

}  // namespace engine

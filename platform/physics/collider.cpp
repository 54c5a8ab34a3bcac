/*
 * Ties a volume to the physics scene: enabling adds it, disabling or destruction removes it, and a
 * changed shape or trigger flag refreshes it. The link is proxy_; while it is null, removal and
 * refresh do nothing.
 */
#include "platform/physics/collider.h"

#include "platform/physics/detail/access.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

using physics_detail::Access;

ENGINE_REGISTER(Collider);

// Without this, a volume destroyed while still registered would leave its proxy in the scene.
Collider::~Collider() {
  if (proxy_) proxy_->scene->RemoveCollider(*this);
}

void Collider::OnEnable() { Access::Scene(PhysicsWorld::Of(world())).AddCollider(*this); }

void Collider::OnDisable() {
  if (proxy_) proxy_->scene->RemoveCollider(*this);
}

// The physics system may already be gone or never made; then there is nothing to forget.
void Collider::OnDestroy() {
  if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) Access::Scene(*physics).ForgetIgnored(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (proxy_) proxy_->scene->RefreshCollider(*proxy_);
}

// A registered volume takes the body its proxy holds, even if that is none; only an unregistered
// one searches the hierarchy.
RigidBody* Collider::AttachedRigidBody() const {
  if (proxy_) return proxy_->body ? proxy_->body->rigidBody : nullptr;
  return gameObject().GetComponentInParent<RigidBody>();
}

ShapePlacement Collider::Placement() const {
  const Transform& t = transform();
  return {t.Position(), t.Rotation(), t.LossyScale()};
}

Bounds Collider::GetBounds() const { return ShapeBounds(Shape(), Placement()); }

void Collider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  AppendShapeTriangles(Shape(), Placement(), vertices, indices);
}

}  // namespace engine

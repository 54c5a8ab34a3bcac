/*
 * Passes a rigid body's settings, motion and forces from game code to its Bullet body. While the
 * body is simulated, proxy_ leads to it and calls act on Bullet's state; otherwise velocities are
 * kept in fields and moves go straight to the transform. Setters of settings store the value and
 * refresh the proxy only on a real change. Calls that give motion also wake the body, since Bullet
 * doesn't move a sleeping one.
 */
#include "platform/physics/rigid_body.h"

#include <algorithm>

#include "platform/physics/detail/access.h"
#include "platform/physics/detail/collision_groups.h"
#include "platform/physics/detail/convert.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/draw_poses.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

using physics_detail::Access;
using physics_detail::FromBt;
using physics_detail::ToBt;

ENGINE_REGISTER(RigidBody);

// A body still in the scene here has to be taken out, or its proxy would outlive the component it
// belongs to.
RigidBody::~RigidBody() {
  if (proxy_) proxy_->scene->RemoveBody(*this);
}

// The simulation writes the body's pose in steps: it is drawn between them (draw_poses.h).
void RigidBody::OnEnable() {
  // Of() adds the physics system if the world has none, so enabling a first body is enough to
  // bring it in.
  Access::Scene(PhysicsWorld::Of(world())).AddBody(*this);
  DrawPoses::Of(world()).Track(gameObject());
}

void RigidBody::OnDisable() {
  if (proxy_) proxy_->scene->RemoveBody(*this);
  DrawPoses::Of(world()).Untrack(gameObject());
}

void RigidBody::SettingsChanged() {
  if (proxy_) proxy_->scene->RefreshBody(*proxy_);
}

void RigidBody::SetMass(float mass) {
  // Clamped before the comparison, so a repeated SetMass(0) finds the stored minimum and refreshes
  // nothing. AddForce divides by the mass, so zero must not get through.
  mass = std::max(mass, physics_detail::kMinMass);
  if (mass_ == mass) return;
  mass_ = mass;
  SettingsChanged();
}

void RigidBody::SetFriction(float friction) {
  friction = std::max(friction, 0.0f);
  if (friction_ == friction) return;
  friction_ = friction;
  SettingsChanged();
}

void RigidBody::SetDrag(float drag) {
  drag = std::max(drag, 0.0f);
  if (drag_ == drag) return;
  drag_ = drag;
  SettingsChanged();
}

void RigidBody::SetAngularDrag(float drag) {
  drag = std::max(drag, 0.0f);
  if (angularDrag_ == drag) return;
  angularDrag_ = drag;
  SettingsChanged();
}

void RigidBody::SetUseGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  SettingsChanged();
}

void RigidBody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  SettingsChanged();
}

void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
  if (constraints_ == constraints) return;
  constraints_ = constraints;
  SettingsChanged();
}

void RigidBody::SetFreezeRotation(bool freeze) {
  // Only the rotation bits change; frozen position axes stay frozen. Freeing clears all three
  // rotation axes, including one that was frozen on its own before.
  SetConstraints(freeze ? constraints_ | RigidBodyConstraints::FreezeRotation
                        : constraints_ & ~RigidBodyConstraints::FreezeRotation);
}

Vector3 RigidBody::Velocity() const { return proxy_ ? FromBt(proxy_->body->getLinearVelocity()) : velocity_; }

void RigidBody::SetVelocity(Vector3 velocity) {
  if (!proxy_) {
    velocity_ = velocity;
    return;
  }
  // Bullet's setter doesn't apply the per-axis factor itself. With a factor of (1, 0, 1), a
  // velocity of (3, 5, 2) becomes (3, 0, 2), so a locked axis gets no motion.
  proxy_->body->setLinearVelocity(ToBt(velocity) * proxy_->body->getLinearFactor());
  proxy_->body->activate(true);
}

Vector3 RigidBody::AngularVelocity() const { return proxy_ ? FromBt(proxy_->body->getAngularVelocity()) : angularVelocity_; }

void RigidBody::SetAngularVelocity(Vector3 velocity) {
  if (!proxy_) {
    angularVelocity_ = velocity;
    return;
  }
  proxy_->body->setAngularVelocity(ToBt(velocity) * proxy_->body->getAngularFactor());
  proxy_->body->activate(true);
}

Vector3 RigidBody::Position() const {
  // ObjectPose is asked instead of the body's own transform, whose origin in Bullet is the centre
  // of mass.
  return proxy_ ? FromBt(proxy_->ObjectPose().getOrigin()) : transform().Position();
}

Quaternion RigidBody::Rotation() const {
  return proxy_ ? FromBt(proxy_->ObjectPose().getRotation()) : transform().Rotation();
}

void RigidBody::SetPosition(Vector3 position) {
  Transform& t = transform();
  t.SetPosition(position);
  if (!proxy_) return;
  // The pose is read back from the transform written above, so body and object agree and the
  // rotation is kept. Followers come after the body because they are placed by its new pose.
  proxy_->scene->TeleportBody(*proxy_, t.Position(), t.Rotation());
  proxy_->scene->PlaceFollowers(*proxy_);
}

void RigidBody::SetRotation(Quaternion rotation) {
  Transform& t = transform();
  t.SetRotation(rotation);
  if (!proxy_) return;
  proxy_->scene->TeleportBody(*proxy_, t.Position(), t.Rotation());
  proxy_->scene->PlaceFollowers(*proxy_);
}

void RigidBody::MovePosition(Vector3 position) {
  if (!proxy_) {
    transform().SetPosition(position);
    return;
  }
  // Only noted for the next step: targets of 1 and then 5 before it leave just 5. Position and
  // rotation have separate flags, so either can be asked for alone.
  proxy_->hasMovePosition = true;
  proxy_->movePosition = position;
}

void RigidBody::MoveRotation(Quaternion rotation) {
  if (!proxy_) {
    transform().SetRotation(rotation);
    return;
  }
  proxy_->hasMoveRotation = true;
  proxy_->moveRotation = glm::normalize(rotation);
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic_) return;
  if (!proxy_) {
    // Out of the simulation only instant changes are kept.
    if (mode == ForceMode::Impulse) velocity_ += force / mass_;
    // Taken as it stands, while an impulse is divided by the mass first: 6 on a mass of 2 adds 3.
    if (mode == ForceMode::VelocityChange) velocity_ += force;
    return;
  }
  btRigidBody& body = *proxy_->body;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass, so the mass-independent modes multiply by it beforehand: an
      // acceleration of 3 on a mass of 4 goes in as a force of 12 and comes out as 3.
      body.applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body.applyCentralImpulse(f * mass_);
      break;
  }
  body.activate(true);
}

void RigidBody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  // AddForce then settles both cases: nothing for a kinematic body, and outside the simulation
  // only the linear part of an instant change, without any spin.
  if (isKinematic_ || !proxy_) {
    AddForce(force, mode);
    return;
  }
  btRigidBody& body = *proxy_->body;
  // Bullet wants the point relative to the centre of mass, in world axes. A force through the
  // centre has a zero arm and causes no turning.
  const btVector3 arm = ToBt(position) - body.getCenterOfMassPosition();
  const btVector3 f = ToBt(mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? force * mass_ : force);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    body.applyForce(f, arm);
  } else {
    body.applyImpulse(f, arm);
  }
  body.activate(true);
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
  // Outside the simulation a torque is dropped in every mode, unlike an impulse given to AddForce,
  // which is kept in velocity_.
  if (isKinematic_ || !proxy_) return;
  btRigidBody& body = *proxy_->body;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(t);
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(t);
      break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // Mass-independent: straight onto the angular velocity (per step for an acceleration).
      const float scale = mode == ForceMode::Acceleration ? proxy_->scene->LastStep() : 1.0f;
      // Inertia plays no part here. An acceleration of 10 with a last step of 0.02 adds 0.2
      // radians per second at once. The angular factor is applied by hand, as setAngularVelocity
      // doesn't do it.
      body.setAngularVelocity(body.getAngularVelocity() + t * scale * body.getAngularFactor());
      break;
    }
  }
  body.activate(true);
}

bool RigidBody::IsSleeping() const { return proxy_ && proxy_->body->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::Sleep() {
  if (!proxy_ || isKinematic_) return;
  // Velocities are cleared first so that the body doesn't resume its old motion when woken.
  // forceActivationState sets the state even where setActivationState would leave it alone.
  proxy_->body->setLinearVelocity(btVector3(0, 0, 0));
  proxy_->body->setAngularVelocity(btVector3(0, 0, 0));
  proxy_->body->forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  // Also restarts Bullet's idle timer, so a body at rest stays awake for a while before it can
  // sleep again.
  if (proxy_) proxy_->body->activate(true);
}

}  // namespace engine

#pragma once
// A rigid body: puts its object (and the solid volumes on it and on its children) under the
// simulation. Each physics step writes the body's pose back to the object. Code may still move
// the object (its position, rotation, parent or activity): the body is placed there at the next
// step (or at once through SetPosition / SetRotation), keeping its velocity and pushing nothing.
// A kinematic body is moved only by code; MovePosition / MoveRotation move it through the next
// step so that it pushes dynamic bodies on its way.
#include "platform/core/math.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/rigid_body_constraints.h"
#include "platform/scene/component.h"
#include "platform/scene/register.h"

namespace engine {

namespace physics_detail {
struct BodyProxy;
struct Access;
}  // namespace physics_detail

class RigidBody : public Component {
  ENGINE_TYPE(RigidBody, Component)
 public:
  ~RigidBody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);  // at least 1e-4
  // Slowing of the motion per second (0: none), of movement and of turning.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  RigidBodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidBodyConstraints constraints);
  // All three rotation axes frozen (or free again).
  bool FreezeRotation() const { return HasAll(constraints_, RigidBodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);
  // How much the body's volumes grip what they slide along (0: not at all; 0.5 by default).
  float Friction() const { return friction_; }
  void SetFriction(float friction);

  // Linear velocity (units per second) and angular velocity (radians per second, world axes).
  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 velocity);

  // The body's pose; setting it places body and object there at once.
  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
  // Moves the body to the pose during the next physics step (kinematic bodies push on the way).
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // Forces in world axes (AddRelativeForce: in the object's axes). No effect on a kinematic body;
  // continuous forces last for the next physics step only.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
  // In the simulation (enabled, object active).
  bool IsSimulated() const { return proxy_ != nullptr; }

  static void Describe(TypeBuilder<RigidBody>& t) {
    t.Field("mass", &RigidBody::mass_);
    t.Field("drag", &RigidBody::drag_);
    t.Field("angularDrag", &RigidBody::angularDrag_);
    t.Field("useGravity", &RigidBody::useGravity_);
    t.Field("isKinematic", &RigidBody::isKinematic_);
    t.Field("constraints", &RigidBody::constraints_);
    t.Field("friction", &RigidBody::friction_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct physics_detail::Access;
  void SettingsChanged();

  physics_detail::BodyProxy* proxy_ = nullptr;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float friction_ = 0.5f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidBodyConstraints constraints_ = RigidBodyConstraints::None;
  // Kept while the body is out of the simulation.
  Vector3 velocity_{0};
  Vector3 angularVelocity_{0};
};

}  // namespace engine

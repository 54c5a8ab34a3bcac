#pragma once
// What the simulation keeps for each registered volume and body.
//
// A volume is one of:
//   Standalone  no rigid body above it: its own static object, moved when code moves it
//   Child       a solid volume of a body: the body's own shape when it is the only one, else one
//               part of the body's compound shape
//   Follower    a trigger or mesh volume of a body: its own object, placed after the body moves
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/detail/object_arena.h"
#include "platform/physics/detail/shape_builder.h"
#include "platform/physics/rigid_body_constraints.h"

namespace engine {
class Collider;
class GameObject;
class RigidBody;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

// Bullet's user index on each collision object says which proxy its user pointer is.
enum OwnerKind : int { kOwnerNone = 0, kOwnerCollider = 1, kOwnerBody = 2 };

class PhysicsScene;
struct BodyProxy;

// What each step reads of a record comes first, so that it is one cache line.
struct ColliderProxy {
  enum class Role { Standalone, Child, Follower };

  Collider* collider = nullptr;
  PhysicsScene* scene = nullptr;
  uint64_t serial = 0;  // order of entry into the simulation; never reused
  BodyProxy* body = nullptr;
  uint64_t seenVersion = 0;  // of the object's transform when this volume last looked at it
  Role role = Role::Standalone;
  // The object's layer, kept here so that the broad phase and the contact lists read it without
  // going to the object (the scene looks again whenever any object takes a layer).
  int layer = 0;
  int childIndex = -1;  // Child: index in the body's compound
  bool builtTrigger = false;
  bool inWorld = false;
  size_t slot = 0;
  size_t triggerSlot = 0;  // place in the scene's trigger list while in it

  // What the Bullet shape was built from.
  ColliderShape builtShape;
  Vector3 builtScale{1};
  BuiltShape geometry;

  ObjectArena<btCollisionObject>::Owned object;  // Standalone and Follower
  btTransform childTransform = btTransform::getIdentity();  // Child: relative to the body

  // The object's pose when this volume was last placed, and its ancestors then.
  Vector3 lastPosition{0};
  Quaternion lastRotation{1, 0, 0, 0};
  std::vector<const GameObject*> chain;

  int Layer() const;
  bool IsTrigger() const;
};

struct BodySettings {
  float mass = 1, drag = 0, angularDrag = 0.05f;
  bool useGravity = true, kinematic = false;
  RigidBodyConstraints constraints = RigidBodyConstraints::None;
  float friction = 0.5f;
  bool operator==(const BodySettings&) const = default;
};
// What the component asks for now.
BodySettings SettingsOf(const RigidBody& rb);

struct BodyProxy {
  // The shapes first: they outlive the body that points to them. A body of one solid volume
  // carries that volume's shape itself and has no compound.
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;  // the shape of a body with no solid volume
  // The Bullet body, made in place: the record and its body are one block of memory, and what
  // a step reads of the record follows the body.
  struct InPlace {
    void operator()(btRigidBody* body) const { body->~btRigidBody(); }
  };
  alignas(btRigidBody) unsigned char bodyBytes[sizeof(btRigidBody)];
  std::unique_ptr<btRigidBody, InPlace> body;
  RigidBody* rigidBody = nullptr;
  Transform* transform = nullptr;  // the body's object's, read and written each step
  PhysicsScene* scene = nullptr;
  size_t slot = 0;
  std::vector<ColliderProxy*> children;
  ColliderProxy* only = nullptr;  // the one child of a body of one, read by each of its contacts
  std::vector<ColliderProxy*> followers;
  bool inWorld = false;
  bool assembling = false;  // taking its volumes on joining: built once they are all on
  BodySettings built;

  Vector3 lastPosition{0};
  Quaternion lastRotation{1, 0, 0, 0};
  uint64_t seenVersion = 0;  // the object's transform version when last looked at
  // MovePosition / MoveRotation waiting for the next step.
  bool hasMovePosition = false, hasMoveRotation = false;
  Vector3 movePosition{0};
  Quaternion moveRotation{1, 0, 0, 0};
  bool movedThisStep = false;  // a kinematic move whose end pose goes to the object after the step

  // Where the Bullet body sits in its object's frame. A body of one solid volume is centred on
  // that volume, so Bullet looks through no compound at each of its contacts and it turns about
  // the volume's centre; a body of several parts sits on its object, each part in its place.
  btTransform centre = btTransform::getIdentity();
  bool centred = false;  // the centre is not the object's origin

  bool HasSolidShape() const { return !children.empty(); }
  // The object's pose from the body's, and the other way round.
  btTransform ObjectPose() const { return centred ? body->getWorldTransform() * centre.inverse() : body->getWorldTransform(); }
  btTransform BodyPose(const btTransform& objectPose) const { return centred ? objectPose * centre : objectPose; }
};

}  // namespace engine::physics_detail

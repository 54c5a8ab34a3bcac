/*
 * Reaches the object, transform and rigid body of a hit through its collider, giving null for each
 * when there is no collider.
 */
#include "platform/physics/raycast_hit.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
RigidBody* RaycastHit::rigidBody() const { return collider ? collider->AttachedRigidBody() : nullptr; }

}  // namespace engine

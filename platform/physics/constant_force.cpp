/*
 * Each fixed step it turns the local force by the object's current rotation, adds the world force
 * and applies the sum.
 */
#include "platform/physics/constant_force.h"

#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace engine {

void ConstantForce::FixedUpdate() {
  RigidBody* body = GetComponent<RigidBody>();
  if (!body || body->IsKinematic()) return;
  body->AddForce(force + transform().Rotation() * relativeForce);
}

ENGINE_REGISTER(ConstantForce);

}  // namespace engine

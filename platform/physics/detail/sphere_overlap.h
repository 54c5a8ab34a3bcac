#pragma once
// Whether a sphere touches a primitive Bullet shape, worked out directly (much cheaper than a
// general contact test for the boxes, spheres and capsules that make up most volumes).
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

enum class SphereTest { Touches, Misses, Unknown };  // Unknown: not a primitive, ask Bullet

SphereTest SphereTouchesShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                              btScalar radius);

}  // namespace engine::physics_detail

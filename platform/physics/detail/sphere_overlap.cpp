/*
 * Answers whether a sphere touches a sphere, capsule or box by finding the shape's point (or the
 * capsule's axis point) nearest to the sphere's centre and comparing squared distances, which
 * needs no root. Just touching counts as a touch. Other shapes give Unknown, and the caller must
 * test them another way.
 */
#include "platform/physics/detail/sphere_overlap.h"

#include <algorithm>

namespace engine::physics_detail {
namespace {

SphereTest Result(bool touches) { return touches ? SphereTest::Touches : SphereTest::Misses; }

}  // namespace

SphereTest SphereTouchesShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                              btScalar radius) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
      return Result(pose.getOrigin().distance2(center) <= reach * reach);
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      // Distance from the centre to the capsule's inner segment.
      const btVector3 local = pose.invXform(center);
      const int axis = capsule.getUpAxis();
      btVector3 nearest(0, 0, 0);
      // With a half height of 1, a centre at 3 along the axis is measured from the segment's end
      // at 1.
      nearest[axis] = std::clamp(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
      const btScalar reach = radius + capsule.getRadius();
      return Result(local.distance2(nearest) <= reach * reach);
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      const btVector3 local = pose.invXform(center);
      // A centre inside the box is its own nearest point, so the distance is 0 and it touches.
      const btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                              std::clamp(local.z(), -half.z(), half.z()));
      return Result(local.distance2(nearest) <= radius * radius);
    }
    default:
      return SphereTest::Unknown;
  }
}

}  // namespace engine::physics_detail

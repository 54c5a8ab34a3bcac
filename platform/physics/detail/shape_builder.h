#pragma once
// Bullet shapes made from a collider's geometry and its object's scale.
#include <memory>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "platform/physics/collider_shape.h"

namespace engine::physics_detail {

struct BuiltShape {
  // Declared before the shape: the mesh shape refers to them and goes first.
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btTriangleInfoMap> edges;  // smooths contacts across a mesh's inner edges
  std::unique_ptr<btCollisionShape> shape;  // null when the geometry has nothing to collide with
  btTransform offset = btTransform::getIdentity();  // the shape's centre in the object's frame

  BuiltShape() = default;
  BuiltShape(const BuiltShape&) = delete;
  BuiltShape& operator=(const BuiltShape&) = delete;
  ~BuiltShape() { Clear(); }
  void Clear() {
    shape.reset();
    edges.reset();
    mesh.reset();
    vertices.clear();
    indices.clear();
    offset.setIdentity();
  }
};

// Builds the shape; on a broken mesh leaves `out.shape` null and says why in `problem` (an empty
// mesh is no problem, only nothing to collide with).
void BuildShape(const ColliderShape& shape, Vector3 scale, BuiltShape& out, std::string& problem);

}  // namespace engine::physics_detail

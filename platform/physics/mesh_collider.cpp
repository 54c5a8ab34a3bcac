/*
 * Holds a triangle mesh and hands it out as collider geometry.
 */
#include "platform/physics/mesh_collider.h"

namespace engine {

ENGINE_REGISTER(MeshCollider);

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  // Shape() gives the same pointers after a change, so this number is what tells the meshes apart.
  ++version_;
  ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.vertices = &vertices_;
  s.triangles = &triangles_;
  s.meshVersion = version_;
  return s;
}

}  // namespace engine

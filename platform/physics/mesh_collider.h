#pragma once
// Static geometry made of triangles (level terrain): vertices in the object's frame and three
// vertex indices per triangle. It never takes part in a body's dynamics: on an object with a
// rigid body it follows the body as a moving static obstacle. An empty or broken mesh collides
// with nothing (and says so in the log when it enters the simulation).
#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
  ENGINE_TYPE(MeshCollider, Collider)
 public:
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<int>& Triangles() const { return triangles_; }
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  ColliderShape Shape() const override;

  static void Describe(TypeBuilder<MeshCollider>& t) {
    t.Field("vertices", &MeshCollider::vertices_);
    t.Field("triangles", &MeshCollider::triangles_);
  }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  uint64_t version_ = 0;
};

}  // namespace engine

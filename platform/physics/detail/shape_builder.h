#pragma once
// Bullet shapes made from a collider's geometry and its object's scale.
#include <array>
#include <map>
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
  // Null when the geometry has nothing to collide with. A box, sphere or capsule may be shared
  // with other volumes of the same size (see ShapeCache); a mesh is its own.
  std::shared_ptr<btCollisionShape> shape;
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

// Volumes of one kind and size share one Bullet shape: a level of like enemies has one capsule
// for all of them, which a step reads from the cache instead of one copy per enemy. Bullet never
// changes a shape once made (a volume that changes gets a new one), so sharing is safe.
class ShapeCache {
 public:
  using Key = std::array<uint32_t, 6>;  // kind, axis and the sizes' bits
  template <class Make>
  std::shared_ptr<btCollisionShape> Get(const Key& key, Make make) {
    std::weak_ptr<btCollisionShape>& entry = shapes_[key];
    if (std::shared_ptr<btCollisionShape> shared = entry.lock()) return shared;
    std::shared_ptr<btCollisionShape> made = make();
    entry = made;
    if (++madeSinceSweep_ > shapes_.size()) Sweep();
    return made;
  }
  size_t Size() const { return shapes_.size(); }

 private:
  void Sweep();  // forgets the sizes no volume has any more
  std::map<Key, std::weak_ptr<btCollisionShape>> shapes_;
  size_t madeSinceSweep_ = 0;
};

// Builds the shape, taking a box, sphere or capsule from `cache`; on a broken mesh leaves
// `out.shape` null and says why in `problem` (an empty mesh is no problem, only nothing to
// collide with).
void BuildShape(const ColliderShape& shape, Vector3 scale, ShapeCache& cache, BuiltShape& out, std::string& problem);

}  // namespace engine::physics_detail

/*
 * Turns a collider's geometry and scale into a Bullet shape. BuildShape empties the result, scales
 * the geometry and picks by kind: boxes, spheres and capsules come from the ShapeCache under a key
 * of their exact size, and are made only when no living shape has that key. A mesh is checked,
 * copied with its scale applied and built for its one owner, because Bullet reads the vertex and
 * index arrays in place for as long as the shape lives.
 */
#include "platform/physics/detail/shape_builder.h"

#include <algorithm>
#include <bit>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "platform/physics/detail/convert.h"

namespace engine::physics_detail {
namespace {

// Smallest half extent or radius, so that flat or zero-scaled volumes still have some thickness.
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

std::unique_ptr<btCollisionShape> MakeBox(Vector3 halfExtents) {
  halfExtents = glm::max(halfExtents, Vector3(kMinExtent));
  auto box = std::make_unique<btBoxShape>(ToBt(halfExtents));
  // Bullet keeps the margin inside the box: small boxes need a smaller one to keep their size.
  const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
  // With a smallest half extent of 0.1 the margin is 0.025; from 0.16 upwards it is the default
  // 0.04.
  box->setMargin(std::min(kDefaultMargin, smallest * 0.25f));
  return box;
}

std::unique_ptr<btCollisionShape> MakeCapsule(int direction, float radius, float halfHeight) {
  radius = std::max(radius, kMinExtent);
  const float cylinder = halfHeight * 2;
  switch (std::clamp(direction, 0, 2)) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

void MakeMesh(const ColliderShape& shape, Vector3 scale, BuiltShape& out, std::string& problem) {
  // Nothing to collide with: the shape stays null and `problem` stays empty.
  if (!shape.vertices || !shape.triangles || shape.triangles->empty()) return;
  const auto& verts = *shape.vertices;
  const auto& tris = *shape.triangles;
  if (tris.size() % 3 != 0) {
    problem = "has " + std::to_string(tris.size()) + " triangle indices, not a multiple of 3";
    return;
  }
  // Each index is checked before anything is built, since Bullet looks vertices up by them without
  // checking.
  for (int i : tris)
    if (i < 0 || static_cast<size_t>(i) >= verts.size()) {
      problem = "has a triangle index " + std::to_string(i) + " outside its " + std::to_string(verts.size()) +
                " vertices";
      return;
    }
  out.vertices.reserve(verts.size() * 3);
  for (const Vector3& v : verts) {
    // The scale goes into the copied vertices, so a change of scale needs a new build.
    const Vector3 s = v * scale;
    out.vertices.insert(out.vertices.end(), {s.x, s.y, s.z});
  }
  out.indices = tris;
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(tris.size() / 3);
  // Points into `out`'s own copies, which must not grow or be replaced while the shape exists.
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(verts.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(out.vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  out.mesh = std::make_unique<btTriangleIndexVertexArray>();
  out.mesh->addIndexedMesh(part, PHY_INTEGER);
  auto mesh = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
  out.edges = std::make_unique<btTriangleInfoMap>();
  // Records how neighbouring triangles meet and attaches the map to the shape, so `out.edges` has
  // to outlive it.
  btGenerateInternalEdgeInfo(mesh.get(), out.edges.get());
  out.shape = std::move(mesh);
}

// Sizes are compared by their bits, so only exactly equal ones share a shape. Unused sizes stay 0.
ShapeCache::Key KeyOf(ColliderShape::Kind kind, int direction, float a, float b = 0, float c = 0) {
  return {static_cast<uint32_t>(kind), static_cast<uint32_t>(direction), std::bit_cast<uint32_t>(a),
          std::bit_cast<uint32_t>(b), std::bit_cast<uint32_t>(c), 0};
}

}  // namespace

// Called by Get once more shapes were made since the last sweep than there are entries, which
// spreads the cost of the walk over many builds.
void ShapeCache::Sweep() {
  madeSinceSweep_ = 0;
  std::erase_if(shapes_, [](const auto& entry) { return entry.second.expired(); });
}

void BuildShape(const ColliderShape& shape, Vector3 scale, ShapeCache& cache, BuiltShape& out, std::string& problem) {
  out.Clear();
  problem.clear();
  const ScaledShape s = ScaleShape(shape, scale);
  out.offset.setOrigin(ToBt(s.center));
  using Kind = ColliderShape::Kind;
  switch (shape.kind) {
    case Kind::Box: {
      const Vector3 h = s.halfExtents;
      out.shape = cache.Get(KeyOf(Kind::Box, 0, h.x, h.y, h.z), [&] { return MakeBox(h); });
      break;
    }
    case Kind::Sphere:
      out.shape = cache.Get(KeyOf(Kind::Sphere, 0, s.radius),
                            [&] { return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent)); });
      break;
    case Kind::Capsule: {
      // Clamped before the key is made, so directions 2 and 5 share one entry.
      const int axis = std::clamp(shape.direction, 0, 2);
      out.shape = cache.Get(KeyOf(Kind::Capsule, axis, s.radius, s.halfHeight),
                            [&] { return MakeCapsule(axis, s.radius, s.halfHeight); });
      break;
    }
    case Kind::Mesh:
      // Mesh vertices are already in the object's frame, so no offset applies.
      out.offset.setIdentity();
      MakeMesh(shape, scale, out, problem);
      break;
  }
}

}  // namespace engine::physics_detail

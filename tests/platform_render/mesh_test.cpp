// The built-in meshes: their sizes, their triangles and which way their faces look.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh.h"

using namespace engine;

namespace {

struct Expected {
  PrimitiveMesh kind;
  Vector3 min, max;
};

const Expected kMeshes[] = {
    {PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}},
    {PrimitiveMesh::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
};

TEST(MeshTest, EachBuiltInMeshHasItsDocumentedSize) {
  for (const Expected& e : kMeshes) {
    const MeshData& mesh = BuiltInMesh(e.kind);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(mesh.bounds.min[axis], e.min[axis], 1e-4f) << EnumName(e.kind) << " axis " << axis;
      EXPECT_NEAR(mesh.bounds.max[axis], e.max[axis], 1e-4f) << EnumName(e.kind) << " axis " << axis;
    }
  }
}

// Every triangle is whole and faces outwards: seen from outside it winds counter-clockwise on
// screen, which in the left-handed world makes the plain edge cross product point inwards.
TEST(MeshTest, TrianglesAreWholeAndFaceOutwards) {
  for (const Expected& e : kMeshes) {
    const MeshData& mesh = BuiltInMesh(e.kind);
    ASSERT_FALSE(mesh.indices.empty()) << EnumName(e.kind);
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << EnumName(e.kind);
    int wrong = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      for (int k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[i + k], mesh.vertices.size());
      const MeshVertex& a = mesh.vertices[mesh.indices[i]];
      const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
      Vector3 cross = glm::cross(b.position - a.position, c.position - a.position);
      Vector3 outward = a.normal + b.normal + c.normal;
      if (glm::dot(cross, outward) >= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << EnumName(e.kind);
    for (const MeshVertex& v : mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << EnumName(e.kind);
  }
}

TEST(MeshTest, RoundMeshNormalsPointAwayFromTheAxis) {
  // On the sphere the normal is the direction from the centre; on the capsule's sides it is
  // horizontal.
  for (const MeshVertex& v : BuiltInMesh(PrimitiveMesh::Sphere).vertices)
    ASSERT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1.0f, 1e-4f);
  for (const MeshVertex& v : BuiltInMesh(PrimitiveMesh::Capsule).vertices)
    if (std::fabs(v.position.y) < 0.5f) {
      ASSERT_NEAR(v.normal.y, 0.0f, 1e-4f);
    }
}

}  // namespace

/*
 * Generates the built-in meshes in code and keeps one shared copy of each. Every shape function
 * feeds vertices and faces to its own Builder, which settles the winding from the vertex normals,
 * so the shapes need not care about corner order. Finish then measures the bounds and gives the
 * mesh away. BuiltInMesh runs all the shape functions on its first call and afterwards only looks
 * up the result.
 */
#include "platform/render/mesh.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int kSegments = 24;  // around the Y axis
// Must stay even: RoundBody splits the body at ring kRings / 2, which is the equator only for an
// even count.
constexpr int kRings = 16;     // pole to pole

class Builder {
 public:
  uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    mesh_.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }
  // Any winding in; stored front-facing (counter-clockwise on screen, left-handed world).
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh_.vertices;
    Vector3 n = v[a].normal + v[b].normal + v[c].normal;
    Vector3 cross = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // The summed normals point out of the mesh, so a cross product that agrees with them is the
    // wrong way round for a front face. Swapping two corners reverses it.
    if (glm::dot(cross, n) > 0) std::swap(b, c);
    // The swap above only flips the sign of the cross product, so this test still holds. At polar
    // angle 0 a whole ring shares one position, and one triangle of each quad there has no area.
    if (glm::dot(cross, cross) == 0) return;  // degenerate (a pole)
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // Call it last and once, since it moves the mesh out of the builder.
  MeshData Finish() {
    Vector3 lo(INFINITY), hi(-INFINITY);
    for (const auto& v : mesh_.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    mesh_.bounds = {lo, hi};
    return std::move(mesh_);
  }

 private:
  MeshData mesh_;
};

MeshData Box() {
  Builder b;
  const std::array<Vector3, 6> normals = {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                          Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
  for (Vector3 n : normals) {
    // Two axes across the face.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    // For the +X face u is +Y and w is +Z, so corner (-1, -1) lands at (0.5, -0.5, -0.5). Each
    // face gets its own four vertices, which keeps its normal flat and gives it the whole picture.
    Vector3 w = glm::cross(n, u);
    uint32_t i[4];
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k)
      i[k] = b.Vertex(0.5f * (n + corners[k].x * u + corners[k].y * w), n, (corners[k] + 1.0f) * 0.5f);
    b.Quad(i[0], i[1], i[2], i[3]);
  }
  return b.Finish();
}

// A sphere of radius 0.5 whose upper half is raised and lower half lowered by `stretch`
// (0 for a sphere, 0.5 for a capsule of height 2).
MeshData RoundBody(float stretch) {
  Builder b;
  const float r = 0.5f;
  const int half = kRings / 2;
  // Ring rows from the top pole to the bottom one; the equator appears twice when stretched.
  std::vector<std::pair<float, float>> rows;  // (polar angle, y offset)
  for (int ring = 0; ring <= kRings; ++ring) {
    float theta = math::kPi * ring / kRings;
    // The two equator rows share a normal but lie 2 * stretch apart, so the quads between them
    // form the straight wall. A capsule has 18 rows, a sphere 17.
    if (stretch > 0 && ring == half) {
      rows.push_back({theta, stretch});
      rows.push_back({theta, -stretch});
    } else {
      rows.push_back({theta, ring < half ? stretch : -stretch});
    }
  }
  const float height = 2 * (r + stretch);
  std::vector<std::vector<uint32_t>> grid;
  for (auto [theta, offset] : rows) {
    std::vector<uint32_t> row;
    // One column more than there are segments: the last repeats the first position with u = 1
    // instead of 0, so the picture does not run backwards across the seam.
    for (int s = 0; s <= kSegments; ++s) {
      float phi = 2 * math::kPi * s / kSegments;
      Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      // The offset moves the position only; the normal stays that of the sphere.
      Vector3 p = n * r + Vector3(0, offset, 0);
      row.push_back(b.Vertex(p, n, {float(s) / kSegments, (p.y + height / 2) / height}));
    }
    grid.push_back(std::move(row));
  }
  for (size_t y = 0; y + 1 < grid.size(); ++y)
    for (int s = 0; s < kSegments; ++s) b.Quad(grid[y][s], grid[y][s + 1], grid[y + 1][s + 1], grid[y + 1][s]);
  return b.Finish();
}

MeshData Cylinder() {
  Builder b;
  // Here h is half the height, so the body runs from y = -1 to 1.
  const float r = 0.5f, h = 1.0f;
  for (int s = 0; s < kSegments; ++s) {
    float a0 = 2 * math::kPi * s / kSegments, a1 = 2 * math::kPi * (s + 1) / kSegments;
    Vector3 n0(std::cos(a0), 0, std::sin(a0)), n1(std::cos(a1), 0, std::sin(a1));
    float u0 = float(s) / kSegments, u1 = float(s + 1) / kSegments;
    uint32_t a = b.Vertex(n0 * r + Vector3(0, -h, 0), n0, {u0, 0});
    uint32_t c = b.Vertex(n1 * r + Vector3(0, -h, 0), n1, {u1, 0});
    uint32_t d = b.Vertex(n1 * r + Vector3(0, h, 0), n1, {u1, 1});
    uint32_t e = b.Vertex(n0 * r + Vector3(0, h, 0), n0, {u0, 1});
    b.Quad(a, c, d, e);
  }
  // The caps have vertices of their own because their normals point along Y while the wall's point
  // outwards; sharing them would round off the rim.
  for (float side : {1.0f, -1.0f}) {
    Vector3 n(0, side, 0);
    uint32_t centre = b.Vertex({0, side * h, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s < kSegments; ++s) {
      float a0 = 2 * math::kPi * s / kSegments, a1 = 2 * math::kPi * (s + 1) / kSegments;
      uint32_t p = b.Vertex({std::cos(a0) * r, side * h, std::sin(a0) * r}, n,
                            {0.5f + std::cos(a0) / 2, 0.5f + std::sin(a0) / 2});
      uint32_t q = b.Vertex({std::cos(a1) * r, side * h, std::sin(a1) * r}, n,
                            {0.5f + std::cos(a1) / 2, 0.5f + std::sin(a1) / 2});
      b.Triangle(centre, p, q);
    }
  }
  return b.Finish();
}

MeshData FlatSquare(float size, Vector3 normal, Vector3 u, Vector3 w) {
  Builder b;
  const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  uint32_t i[4];
  for (int k = 0; k < 4; ++k)
    i[k] = b.Vertex(size * 0.5f * (corners[k].x * u + corners[k].y * w), normal, (corners[k] + 1.0f) * 0.5f);
  b.Quad(i[0], i[1], i[2], i[3]);
  return b.Finish();
}

}  // namespace

const MeshData& BuiltInMesh(PrimitiveMesh kind) {
  // The order must match PrimitiveMesh, whose value is the index.
  static const std::array<MeshData, 6> meshes = {
      Box(),
      RoundBody(0),
      RoundBody(0.5f),
      Cylinder(),
      FlatSquare(10, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}),
      FlatSquare(1, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}),
  };
  auto i = static_cast<size_t>(kind);
  // A value outside the enum yields the box.
  return meshes[i < meshes.size() ? i : 0];
}

}  // namespace engine

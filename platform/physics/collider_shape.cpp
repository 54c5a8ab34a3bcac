/*
 * Turns a collider's shape from its object's frame into world-space bounds and triangles. Both
 * paths first call ScaleShape to work the scale into the measurements, then apply rotation and
 * position; mesh vertices are instead scaled one by one. Triangles go behind whatever the caller's
 * lists already hold, so new indices are shifted by the earlier vertex count.
 */
#include "platform/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Only the measurements the kind uses are compared, so a leftover radius on a box makes no
// difference.
bool ColliderShape::operator==(const ColliderShape& o) const {
  if (kind != o.kind || center != o.center) return false;
  switch (kind) {
    case Kind::Box:
      return size == o.size;
    case Kind::Sphere:
      return radius == o.radius;
    case Kind::Capsule:
      return radius == o.radius && height == o.height && direction == o.direction;
    case Kind::Mesh:
      // Mesh data is compared by address, not content: vertices edited in place count as a change
      // only with a new meshVersion.
      return vertices == o.vertices && triangles == o.triangles && meshVersion == o.meshVersion &&
             (vertices ? vertices->size() : 0) == (o.vertices ? o.vertices->size() : 0) &&
             (triangles ? triangles->size() : 0) == (o.triangles ? o.triangles->size() : 0);
  }
  return false;
}

ScaledShape ScaleShape(const ColliderShape& shape, Vector3 scale) {
  const Vector3 s = glm::abs(scale);
  ScaledShape out;
  // The centre keeps the sign of the scale, so a mirrored object mirrors its offset, while the
  // sizes below use the absolute scale.
  out.center = shape.center * scale;
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      out.halfExtents = glm::abs(shape.size * s) * 0.5f;
      break;
    case ColliderShape::Kind::Sphere:
      // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
      // (1, 2, 3) gives 1.5.
      out.radius = std::fabs(shape.radius) * std::max({s.x, s.y, s.z});
      break;
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(shape.direction, 0, 2);
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      out.radius = std::fabs(shape.radius) * across;
      // Half the straight part, without the caps: height 2 and radius 0.5 at scale 1 give 1 - 0.5
      // = 0.5. A height too short for both caps gives 0, which leaves a sphere.
      out.halfHeight = std::max(0.0f, std::fabs(shape.height) * s[axis] * 0.5f - out.radius);
      break;
    }
    case ColliderShape::Kind::Mesh:
      break;
  }
  return out;
}

namespace {

Vector3 Axis(int direction) {
  Vector3 a(0);
  a[std::clamp(direction, 0, 2)] = 1;
  return a;
}

// Mesh vertices in world space (invalid meshes give what they have).
void WorldVertices(const ColliderShape& shape, const ShapePlacement& p, std::vector<Vector3>& out) {
  if (!shape.vertices) return;
  out.reserve(out.size() + shape.vertices->size());
  // Scale comes first, in the object's own axes, then rotation, then position; another order would
  // skew or misplace the mesh.
  for (const Vector3& v : *shape.vertices) out.push_back(p.position + p.rotation * (v * p.scale));
}

// Rings of a capsule (a sphere when halfHeight is 0) around `axis`, triangulated; every triangle
// faces away from the centre.
void AppendRoundShape(Vector3 center, Quaternion rotation, int direction, float radius, float halfHeight,
                      std::vector<Vector3>& vertices, std::vector<int>& indices) {
  constexpr int kSlices = 12;
  constexpr int kStacks = 6;  // even: the equator is a ring of both hemispheres
  const int axis = std::clamp(direction, 0, 2);
  // Puts `along` on the chosen axis and c and s on the next two in cyclic order, so the same ring
  // formulas serve all three directions.
  auto local = [&](float along, float c, float s) {
    Vector3 v(0);
    v[axis] = along;
    v[(axis + 1) % 3] = c;
    v[(axis + 2) % 3] = s;
    return center + rotation * v;
  };
  const int base = static_cast<int>(vertices.size());
  vertices.push_back(local(halfHeight + radius, 0, 0));  // top pole
  std::vector<int> ringStart;
  for (int i = 1; i < kStacks; ++i) {
    const float theta = math::kPi * static_cast<float>(i) / kStacks;
    const float along = radius * std::cos(theta);
    const float across = radius * std::sin(theta);
    // The equator ring appears twice on a capsule: once for each cap.
    const bool equator = 2 * i == kStacks;
    for (int copy = 0; copy < (equator && halfHeight > 0 ? 2 : 1); ++copy) {
      // Rings above the equator and its first copy belong to the top cap, the others to the bottom
      // one. The band between the two equator copies becomes the straight side.
      const float offset = (i * 2 < kStacks || (equator && copy == 0)) ? halfHeight : -halfHeight;
      ringStart.push_back(static_cast<int>(vertices.size()));
      for (int j = 0; j < kSlices; ++j) {
        const float phi = 2 * math::kPi * static_cast<float>(j) / kSlices;
        vertices.push_back(local(along + offset, across * std::cos(phi), across * std::sin(phi)));
      }
    }
  }
  const int bottom = static_cast<int>(vertices.size());
  vertices.push_back(local(-halfHeight - radius, 0, 0));

  const Vector3 middle = center;
  auto tri = [&](int a, int b, int c) {
    const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    const Vector3 centroid = (vertices[a] + vertices[b] + vertices[c]) / 3.0f;
    // The shape is convex around its centre, so a normal pointing towards the centre means the
    // winding is reversed; swapping two corners turns it outwards.
    if (glm::dot(n, centroid - middle) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  };
  for (int j = 0; j < kSlices; ++j) {
    // Wraps the last slice back to the first to close the ring.
    const int k = (j + 1) % kSlices;
    tri(base, ringStart.front() + j, ringStart.front() + k);
    tri(bottom, ringStart.back() + j, ringStart.back() + k);
  }
  // Joins neighbouring rings with two triangles per slice. A sphere has 5 rings, so 4 bands of 24
  // triangles plus 24 at the poles make 120; a capsule's extra ring makes 144.
  for (size_t r = 0; r + 1 < ringStart.size(); ++r)
    for (int j = 0; j < kSlices; ++j) {
      const int k = (j + 1) % kSlices;
      const int a = ringStart[r] + j, b = ringStart[r] + k, c = ringStart[r + 1] + k, d = ringStart[r + 1] + j;
      tri(a, b, c);
      tri(a, c, d);
    }
}

}  // namespace

Bounds ShapeBounds(const ColliderShape& shape, const ShapePlacement& p) {
  const ScaledShape s = ScaleShape(shape, p.scale);
  const Vector3 center = p.position + p.rotation * s.center;
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const glm::mat3 r = glm::mat3_cast(p.rotation);
      Vector3 e(0);
      // The columns of r are the box's axes in world space; adding their absolute reach gives the
      // tightest upright box. A unit cube turned 45 degrees about y reaches 0.5 * 0.707 * 2 =
      // 0.707 on x and z.
      for (int i = 0; i < 3; ++i) e += glm::abs(r[i]) * s.halfExtents[i];
      return {center, e};
    }
    case ColliderShape::Kind::Sphere:
      return {center, Vector3(s.radius)};
    case ColliderShape::Kind::Capsule: {
      // The tip is one end of the straight part; its absolute value covers the opposite end too,
      // and the radius then adds the cap on every axis.
      const Vector3 tip = p.rotation * (Axis(shape.direction) * s.halfHeight);
      return {center, glm::abs(tip) + Vector3(s.radius)};
    }
    case ColliderShape::Kind::Mesh: {
      std::vector<Vector3> world;
      WorldVertices(shape, p, world);
      // A mesh without vertices shrinks to a point at the object's position, since front() needs
      // at least one vertex.
      if (world.empty()) return {p.position, Vector3(0)};
      Vector3 lo = world.front(), hi = world.front();
      for (const Vector3& v : world) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
      return Bounds::FromMinMax(lo, hi);
    }
  }
  return {center, Vector3(0)};
}

void AppendShapeTriangles(const ColliderShape& shape, const ShapePlacement& p, std::vector<Vector3>& vertices,
                          std::vector<int>& indices) {
  const ScaledShape s = ScaleShape(shape, p.scale);
  const Vector3 center = p.position + p.rotation * s.center;
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      // Each face from its normal n and two edge directions u, v with cross(v, u) = n, so that
      // every triangle's cross(b - a, c - a) points out of the box.
      struct Face {
        Vector3 n, u, v;
      };
      static const Face faces[] = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
                                   {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                   {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}}};
      for (const Face& f : faces) {
        const int base = static_cast<int>(vertices.size());
        // Corners are in units of the half extents. Each face gets its own four, so a box adds 24
        // vertices and 36 indices.
        const Vector3 corners[] = {f.n - f.u - f.v, f.n - f.u + f.v, f.n + f.u + f.v, f.n + f.u - f.v};
        for (const Vector3& c : corners) vertices.push_back(center + p.rotation * (c * s.halfExtents));
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
      return;
    }
    case ColliderShape::Kind::Sphere:
      // Half height 0 makes the capsule builder give a sphere; the direction only decides where
      // the poles lie.
      AppendRoundShape(center, p.rotation, 1, s.radius, 0, vertices, indices);
      return;
    case ColliderShape::Kind::Capsule:
      AppendRoundShape(center, p.rotation, shape.direction, s.radius, s.halfHeight, vertices, indices);
      return;
    case ColliderShape::Kind::Mesh: {
      if (!shape.vertices || !shape.triangles) return;
      // Taken before the vertices are appended; afterwards it would point past this mesh's own.
      const int base = static_cast<int>(vertices.size());
      const int count = static_cast<int>(shape.vertices->size());
      WorldVertices(shape, p, vertices);
      const auto& t = *shape.triangles;
      // An incomplete triple at the end is ignored.
      for (size_t i = 0; i + 2 < t.size(); i += 3) {
        // A triangle with an index outside this mesh is dropped; once shifted by base it could
        // pick another shape's vertex or run past the list.
        if (t[i] < 0 || t[i + 1] < 0 || t[i + 2] < 0 || t[i] >= count || t[i + 1] >= count || t[i + 2] >= count) continue;
        indices.insert(indices.end(), {base + t[i], base + t[i + 1], base + t[i + 2]});
      }
      return;
    }
  }
}

}  // namespace engine

#pragma once
// An axis-aligned box in world space: what a collision volume reports as its extent.
#include "platform/core/math.h"

namespace engine {

struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};  // half the size on each axis

  static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  // Grows to take in the point (or the other box).
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine

/*
 * Tests and grows boxes through their corners, axis by axis. Borders count as inside, so boxes
 * that only touch still intersect. Growing a default box keeps its starting point, the origin,
 * inside.
 */
#include "platform/physics/bounds.h"

namespace engine {

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::Encapsulate(Vector3 p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }

void Bounds::Encapsulate(const Bounds& o) { *this = FromMinMax(glm::min(Min(), o.Min()), glm::max(Max(), o.Max())); }

}  // namespace engine

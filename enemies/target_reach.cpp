#include "enemies/target_reach.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/physics/bounds.h"
#include "platform/physics/collider.h"
#include "platform/scene/transform.h"

namespace game {

float ReachDistance(engine::Vector3 from, const engine::GameObject& target) {
  // 1. The target's body: its solid volumes that are on (hit boxes and other triggers are no body).
  std::optional<engine::Bounds> body;
  for (const engine::Collider* collider : target.GetComponents<engine::Collider>()) {
    if (!collider->Enabled() || collider->IsTrigger()) continue;
    if (body) body->Encapsulate(collider->GetBounds());
    else body = collider->GetBounds();
  }
  const engine::Vector3 at = target.transform().Position();
  if (!body) return std::hypot(at.x - from.x, at.z - from.z);
  // 2. The nearest point of its outline on the ground; from inside it, no distance at all.
  const engine::Vector3 low = body->Min(), high = body->Max();
  const float dx = std::max({low.x - from.x, 0.0f, from.x - high.x});
  const float dz = std::max({low.z - from.z, 0.0f, from.z - high.z});
  return std::hypot(dx, dz);
}

}  // namespace game

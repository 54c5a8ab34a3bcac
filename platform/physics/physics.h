#pragma once
// Physics queries and settings for game code, on the running world's physics system:
//
//   engine::RaycastHit hit;
//   if (engine::Physics::Raycast(origin, forward, 100.0f, hit, Mask)) aimPoint = hit.point;
//
// Masks are layer bits (a LayerMask field, -1 for every layer); the trigger rule defaults to the
// world's setting. Without a running world or physics system every query finds nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/query_options.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  // Every layer but "Ignore Raycast" (layer 2): the default of rays and casts.
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                      QueryMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      QueryMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                            QueryMask mask = kDefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit& hit,
                         QueryMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every volume the moving sphere meets, nearest first, each once (a camera looking past the
  // volumes it ignores).
  static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               QueryMask mask = kDefaultRaycastLayers,
                                               QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, QueryMask mask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);

  static Vector3 Gravity();
  static void SetGravity(Vector3 gravity);
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static void SyncTransforms();
  // The two volumes never touch (a bullet and its shooter), or touch again as their layers say.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
};

}  // namespace engine

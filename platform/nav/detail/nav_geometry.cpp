/*
 * Gathers the triangles of colliders that stay put into one vertex and index list, and reduces
 * such a list with the build settings to a 64-bit number. Each collider is filtered first and then
 * appends its own triangles. The hash reads the lists in sequence, so it depends on their order
 * too.
 */
#include "platform/nav/detail/nav_geometry.h"

#include <DetourNavMesh.h>

#include <cmath>

#include "platform/nav/detail/nav_mesh_data.h"

#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine::nav_detail {
namespace {

bool GoingAway(const GameObject& o) {
  // Climbs to the root, so a child counts as going when only an ancestor is scheduled.
  for (const GameObject* p = &o; p; p = p->Parent())
    if (p->IsDestroyScheduled()) return true;
  return false;
}

bool IsStaticGeometry(const Collider& c, uint32_t layerMask) {
  const GameObject& o = c.gameObject();
  // Layer 3, for example, passes only if the mask has the bit of value 8.
  return c.IsActiveAndEnabled() && !c.IsTrigger() && ((layerMask >> o.Layer()) & 1u) != 0 && !c.AttachedRigidBody() &&
         !o.GetComponentInParent<NavMeshAgent>() && !GoingAway(o);
}

// FNV-1a over 64 bits.
struct Hasher {
  uint64_t h = 14695981039346656037ull;
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  // Rounded, so that the last bit of a transform's arithmetic does not count.
  void Length(float v) { Int(static_cast<int64_t>(std::llround(static_cast<double>(v) * 1e4))); }
};

}  // namespace

uint64_t NavGeometryHash(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
  Hasher h;
  // Hashing both versions makes the number change when either format does.
  h.Int(DT_NAVMESH_VERSION);
  h.Int(kBuildVersion);
  for (float v : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight, s.minRegionArea})
    h.Length(v);
  h.Int(s.layerMask);
  h.Int(static_cast<int64_t>(geometry.vertices.size()));
  // Heights of 2.00001 and 2.00004 both hash as 20000, so tiny drift keeps the number.
  for (const Vector3& v : geometry.vertices) {
    h.Length(v.x);
    h.Length(v.y);
    h.Length(v.z);
  }
  h.Int(static_cast<int64_t>(geometry.triangles.size()));
  h.Bytes(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
  return h.h;
}

NavGeometry CollectNavGeometry(const World& world, const GameObject* root, uint32_t layerMask) {
  NavGeometry out;
  const std::vector<Collider*> colliders = root ? root->GetComponentsInChildren<Collider>() : world.FindObjectsOfType<Collider>();
  for (const Collider* c : colliders) {
    if (!IsStaticGeometry(*c, layerMask)) continue;
    const size_t before = out.triangles.size();
    c->AppendTriangles(out.vertices, out.triangles);
    // Counts only colliders that really added triangles.
    if (out.triangles.size() > before) ++out.volumes;
  }
  return out;
}

}  // namespace engine::nav_detail

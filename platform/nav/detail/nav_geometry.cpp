/*
 * Gathers collider triangles from the world or one subtree; IsStaticGeometry picks the colliders,
 * and those kept append to shared vertex and index lists.
 */
#include "platform/nav/detail/nav_geometry.h"

#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine::nav_detail {
namespace {

// Checks the ancestors too, since destroying a parent takes its children along.
bool GoingAway(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->Parent())
    if (p->IsDestroyScheduled()) return true;
  return false;
}

bool IsStaticGeometry(const Collider& c, uint32_t layerMask) {
  const GameObject& o = c.gameObject();
  // Bit n of the mask admits layer n: mask 5 lets in layers 0 and 2.
  return c.IsActiveAndEnabled() && !c.IsTrigger() && ((layerMask >> o.Layer()) & 1u) != 0 && !c.AttachedRigidBody() &&
         !o.GetComponentInParent<NavMeshAgent>() && !GoingAway(o);
}

}  // namespace

NavGeometry CollectNavGeometry(const World& world, const GameObject* root, uint32_t layerMask) {
  NavGeometry out;
  const std::vector<Collider*> colliders = root ? root->GetComponentsInChildren<Collider>() : world.FindObjectsOfType<Collider>();
  for (const Collider* c : colliders) {
    if (!IsStaticGeometry(*c, layerMask)) continue;
    const size_t before = out.triangles.size();
    c->AppendTriangles(out.vertices, out.triangles);
    // Colliders that add no triangles are not counted.
    if (out.triangles.size() > before) ++out.volumes;
  }
  return out;
}

}  // namespace engine::nav_detail

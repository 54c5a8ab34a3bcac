/*
 * Forwards each static call to the navigation system of the current world and keeps no state of
 * its own. Without a current world, calls do nothing or give their negative answer. Clear and
 * IsBuilt merely look the system up and accept that there is none, while the others go through
 * NavSystem::Of.
 */
#include "platform/nav/nav_mesh.h"

#include "platform/nav/nav_system.h"
#include "platform/scene/world.h"

namespace engine {

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
  World* world = World::CurrentOrNull();
  if (!world) {
    // The hit is reset first, so nothing from an earlier query survives in it.
    hit = NavMeshHit();
    hit.position = source;
    return false;
  }
  return NavSystem::Of(*world).SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners, int areaMask) {
  // Cleared before the world is looked up, so that a false result without a world leaves no old
  // corners.
  corners.clear();
  World* world = World::CurrentOrNull();
  return world && NavSystem::Of(*world).CalculatePath(from, to, corners, areaMask);
}

bool NavMesh::Build(const NavMeshBuildSettings& settings, GameObject* root) {
  World* world = World::CurrentOrNull();
  return world && NavSystem::Of(*world).Build(settings, root);
}

bool NavMesh::Rebuild(GameObject* root) {
  World* world = World::CurrentOrNull();
  return world && NavSystem::Of(*world).Rebuild(root);
}

void NavMesh::Clear() {
  if (World* world = World::CurrentOrNull())
    if (NavSystem* nav = world->GetSystem<NavSystem>()) nav->Clear();
}

bool NavMesh::IsBuilt() {
  World* world = World::CurrentOrNull();
  NavSystem* nav = world ? world->GetSystem<NavSystem>() : nullptr;
  return nav && nav->IsBuilt();
}

// Without a current world the name is dropped, not kept for a later one.
void NavMesh::UseBaked(const std::string& file) {
  if (World* world = World::CurrentOrNull()) NavSystem::Of(*world).UseBaked(file);
}

bool NavMesh::WriteBaked(const std::string& file) {
  World* world = World::CurrentOrNull();
  return world && NavSystem::Of(*world).WriteBaked(file);
}

NavMesh::Baked NavMesh::CheckBaked(const std::string& file) {
  World* world = World::CurrentOrNull();
  // No world counts as Missing, the same answer as for an absent file.
  return world ? NavSystem::Of(*world).CheckBaked(file) : Baked::Missing;
}

}  // namespace engine

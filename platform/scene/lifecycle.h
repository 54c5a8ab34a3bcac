#pragma once
// Brings components in line with their object's effective activity: the one place where
// Awake, OnEnable and OnDisable are called.
namespace engine {

class Component;
class GameObject;

class Lifecycle {
 public:
  // Recomputes the activity of the object's subtree, then syncs its components.
  static void Refresh(GameObject& object);
  // Syncs the object's own components.
  static void SyncObject(GameObject& object);
  static void Sync(Component& component);
};

}  // namespace engine

#pragma once
// Components and behaviours: the lifecycle every one of them goes through.
//
//   Awake        once, the first time its object is effectively active (or when added to one)
//   OnEnable     every time "enabled and object effectively active" becomes true
//   Start        once, before its first FixedUpdate or Update (behaviours)
//   FixedUpdate  every physics step (behaviours)
//   Update       every frame (behaviours)
//   LateUpdate   every frame, after all Updates (behaviours)
//   OnDisable    every time "enabled and object effectively active" becomes false
//   OnDestroy    once, when destroyed, if it was ever awake
//
// The frame that drives them is written down in platform/scene/world.h.
#include <string>
#include <string_view>

#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"
#include "platform/time/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
 public:
  using Super = void;
  static constexpr const char* kTypeName = "Component";
  virtual const TypeInfo& GetType() const = 0;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  // Every component has an enabled switch; for a plain component it only gates OnEnable/OnDisable.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object effectively active.
  bool IsActiveAndEnabled() const { return live_; }
  bool IsDestroyed() const { return destroyed_; }
  // Destroy was called on it (it goes at the end of the frame or after its delay).
  bool IsDestroyScheduled() const { return destroyScheduled_; }

  template <class T>
  T* GetComponent() const;

  // Calls the operation by name on this component; false (and an error) when it has none.
  bool CallOperation(std::string_view name, const Arg& arg = {});

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Lifecycle;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;  // OnEnable called, OnDisable not yet
  bool destroyed_ = false;
  bool destroyScheduled_ = false;
};

// A component with per-frame work, routines and delayed calls.
class Behaviour : public Component {
 public:
  using Super = Component;
  static constexpr const char* kTypeName = "Behaviour";

  // Resumable routines. The routine runs on this behaviour's object until it ends, is stopped, or
  // the object is deactivated or destroyed (disabling the behaviour does not stop it).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed and repeating calls of this behaviour's operations by name, in scaled seconds.
  void Invoke(std::string_view operation, float delay);
  void InvokeRepeating(std::string_view operation, float firstDelay, float interval);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;
  bool IsInvoking() const;

  bool Started() const { return started_; }

  // Physics and visibility callbacks, delivered by the engine systems.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

 protected:
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}

 private:
  friend class World;
  friend class Lifecycle;
  bool started_ = false;
  bool startQueued_ = false;
  int updateSlot_ = -1;  // index in the world's update list, -1 when not in it
  int updateOrder_ = 0;  // the type's update order, read when it became live
};

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

}  // namespace engine

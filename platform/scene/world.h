#pragma once
// The world: every scene object, the clock, the schedulers, the scenes and the engine systems.
//
// One frame (World::Step), in this order:
//   1. clock: frame time, scaled by the time scale
//   2. input: systems' OnInput (devices, touch controls)
//   3. first starts of behaviours that became live since; then systems' OnStarted (the
//      scenario actions due this frame, so that they act on a scene that has started)
//   4. physics steps, 0..n from the fixed-step accumulator (none at time scale 0, at most
//      Clock::kMaxFixedStepsPerFrame), each:
//        first starts; FixedUpdate of every live behaviour; systems' OnPhysicsStep (simulation,
//        then trigger contacts, with the draw poses taken around them: draw_poses.h); routines
//        waiting for the physics step
//   5. first starts; Update of every live behaviour
//   6. routines whose wait has ended; due delayed and repeating calls
//   7. systems' OnFrameStep (animation graphs, navigation agents)
//   8. LateUpdate of every live behaviour
//   9. systems' OnEndFrame (visibility, audio)
//  10. destruction of what was destroyed this frame (or whose delay ran out)
//  11. asynchronous scene load progress; scene switch when one is pending
// Behaviours run by their type's update order (lowest first, see TypeBuilder::UpdateOrder), those
// of the same order in the order they became live. Everything runs on the one main thread.
//
// Engine systems: the world holds at most one of each kind, made by the first object that needs
// it. Within each phase above their hooks run in the order of EngineSystems below, whichever
// object or scene file asked for them first.
#include <memory>
#include <string>
#include <string_view>
#include <array>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/frame_profile.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/system.h"
#include "platform/time/clock.h"
#include "platform/time/invoke_scheduler.h"
#include "platform/time/routine_scheduler.h"

namespace engine {

class InputSystem;
class ScriptPlayer;
class UiSystem;
class PhysicsWorld;
class NavSystem;
class AnimSystem;
class EffectsSystem;
class AudioSystem;
class RenderScene;
class TweenSystem;
namespace ads {
class AdsSystem;
}
namespace rewards {
class RewardsSystem;
}

template <class... Systems>
struct SystemList {
  static constexpr size_t kCount = sizeof...(Systems);
};

// Every engine system, in the order its hooks run in each phase of the frame: devices and the
// scripted scenario first, then the widgets that read them; the simulation; agents move before
// the animation graphs read their speed, and tweens have the last word on scale and fill; effects,
// ads, rewards and sounds; what is seen last.
using EngineSystems = SystemList<InputSystem, ScriptPlayer, UiSystem, PhysicsWorld, NavSystem, AnimSystem, TweenSystem,
                                 EffectsSystem, ads::AdsSystem, rewards::RewardsSystem, AudioSystem, RenderScene>;
static_assert(EngineSystems::kCount <= FrameProfile::kMaxSystems, "a frame profile measures every system");

// The place of a system kind in EngineSystems; a kind not on the list does not compile.
template <class T>
constexpr bool kUnlistedSystem = false;
template <class T, class List>
struct SystemSlot {
  static_assert(kUnlistedSystem<T>,
                "every engine system is on the EngineSystems list in platform/scene/world.h; per-world state "
                "without frame hooks is a World::Registry<T>()");
};
template <class T, class... Rest>
struct SystemSlot<T, SystemList<T, Rest...>> : std::integral_constant<size_t, 0> {};
template <class T, class First, class... Rest>
struct SystemSlot<T, SystemList<First, Rest...>>
    : std::integral_constant<size_t, 1 + SystemSlot<T, SystemList<Rest...>>::value> {};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code runs in: the one that last stepped or was made current, else the newest
  // that still exists; null once every world is gone, never a destroyed one.
  static World& Current();
  static World* CurrentOrNull();
  void MakeCurrent();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  InvokeScheduler& invokes() { return invokes_; }

  // Objects.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A template root: a detached tree (its children are made with CreateObject(name, root)).
  GameObject* CreateTemplate(std::string name);
  // A copy of an object tree (usually a template), its internal references pointing into the copy.
  GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // At the end of this frame, or once `delay` scaled seconds have passed.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);

  const std::vector<GameObject*>& Roots() const {
    CompactRoots();
    return roots_;
  }
  size_t ObjectCount() const { return objects_.size(); }
  // Live behaviours that override OnBecameVisible or OnBecameInvisible.
  size_t VisibilityListeners() const { return visibilityListeners_; }
  GameObject* Find(std::string_view nameOrPath) const;
  // Through the tag index: the cost follows the objects with that tag, not the world.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  // Whether `a` comes before `b` in hierarchy order (depth first from the roots, in their order).
  bool ComesBefore(const GameObject& a, const GameObject& b) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* root : Roots())
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* root : Roots())
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }

  // Engine systems, stepped by the frame in the order of EngineSystems; found by type. Adding a
  // kind the world already has keeps the one it has.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    std::unique_ptr<System>& slot = systems_[SystemSlot<T, EngineSystems>::value];
    if (!slot) slot = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T&>(*slot);
  }
  template <class T>
  T* GetSystem() const {
    return static_cast<T*>(systems_[SystemSlot<T, EngineSystems>::value].get());
  }
  // The systems the world has, in the order they run.
  std::vector<std::type_index> SystemOrder() const;

  // Per-world state without frame hooks (the pools by name, say): made on first use, kept until
  // the world ends, after its objects are gone.
  template <class T>
  T& Registry() {
    if (T* found = FindRegistry<T>()) return *found;
    auto made = std::make_shared<T>();
    registries_.push_back({std::type_index(typeid(T)), made});
    return *made;
  }
  template <class T>
  T* FindRegistry() const {
    for (const auto& [type, registry] : registries_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(registry.get());
    return nullptr;
  }

  // One frame of `unscaledSeconds` of real time.
  void Step(float unscaledSeconds);
  // Frames of `seconds` each until at least `total` real seconds have passed.
  void Advance(float total, float seconds = 1.0f / 60.0f);

  // While a batch is open, lifecycle calls of what is built or activated are held back; they run
  // when the outermost batch closes, once the whole tree and its references exist.
  class Batch {
   public:
    explicit Batch(World& world);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    World& world_;
  };

  // Number of behaviours that get frame updates.
  size_t LiveBehaviourCount() const;

  // While a profile is attached, each frame adds the real time of its phases to it (benchmarks,
  // shiftbot --bench); null detaches it.
  void SetProfile(FrameProfile* profile) { profile_ = profile; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class Lifecycle;
  friend class SceneManager;
  friend class Transform;

  struct PendingDestroy {
    ObjectId target;
    double due;
    bool object;  // a scene object (else a component)
  };

  // Calls `hook` on each system in order; a hook may add a system, which runs in its place.
  template <class Hook>
  void ForEachSystem(Hook hook) {
    for (auto& system : systems_)
      if (system) hook(*system);
  }
  void RunFirstStarts();
  void ForEachLive(unsigned hook, void (*call)(Behaviour&));  // those with the hook
  void AddLive(Behaviour& behaviour);
  void RemoveLive(Behaviour& behaviour);
  void OrderLive();  // drops holes and restores the update order, outside a pass
  void ProcessDestroyQueue(bool all);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void DestroyScene();  // every object that is not persistent
  void FreeTree(GameObject& object);  // frees the object, its children and their components
  static void CollectTree(GameObject& root, std::vector<Ref<GameObject>>& out);  // root first, depth first
  void AddRoot(GameObject& object);
  void RemoveRoot(GameObject& object);
  void CompactRoots() const;
  void JoinTag(GameObject& object);
  void LeaveTag(GameObject& object);
  void MarkDirty(GameObject& object);

  Clock clock_;
  RoutineScheduler routines_{clock_};
  InvokeScheduler invokes_{clock_};
  SceneManager scenes_{*this};
  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  // Every object by its tag (in no order), kept by SetTag and the object's own end.
  std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagged_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // Top-level objects in order; one that leaves the top leaves a hole, closed before the next read.
  mutable std::vector<GameObject*> roots_;
  mutable bool rootHoles_ = false;
  // Behaviours getting updates, in update order once ordered, each with the hooks it has.
  struct Live {
    Behaviour* behaviour;
    unsigned hooks;
  };
  std::vector<Live> live_;
  size_t visibilityListeners_ = 0;  // live behaviours with kVisibilityHook
  std::vector<Ref<Behaviour>> starting_;  // waiting for their first start
  std::vector<PendingDestroy> destroyQueue_;
  // Buffers of a destroy pass, used again (taken while in use, so a nested pass makes its own).
  std::vector<PendingDestroy> destroyDue_;
  std::vector<Ref<GameObject>> destroyTree_;
  std::array<std::unique_ptr<System>, EngineSystems::kCount> systems_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> registries_;
  std::vector<Ref<GameObject>> batchDirty_;
  FrameProfile* profile_ = nullptr;
  int batchDepth_ = 0;
  int iterating_ = 0;
  bool liveHasHoles_ = false;
  bool liveUnordered_ = false;
  int liveLastOrder_ = std::numeric_limits<int>::min();  // of the behaviour appended last
};

}  // namespace engine

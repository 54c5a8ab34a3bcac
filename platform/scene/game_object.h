#pragma once
// A scene object: name, tag, layer, activity, a place in the hierarchy, a transform and components.
// Objects are owned by their World; references to them are Ref<GameObject> handles.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/arg.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace engine {

class World;

class GameObject final : public Object {
 public:
  static constexpr const char* kTypeName = "GameObject";
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31
  // Goes up whenever any object anywhere takes a layer: what keeps layers of its own reads it
  // to know when to look again.
  static uint64_t LayerChanges() { return layerChanges_; }

  // Own flag, and effective activity (own flag and every ancestor's).
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // A template is a detached tree: never in the scene, never receives lifecycle calls.
  bool IsTemplate() const { return template_; }
  // A persistent object survives scene loads.
  bool IsPersistent() const;
  void MarkPersistent();
  // Destroy was called on it (it goes at the end of the frame or after its delay).
  bool IsDestroyScheduled() const { return destroyScheduled_; }

  GameObject* Parent() const { return parent_; }
  const std::vector<GameObject*>& Children() const { return children_; }
  // Changes whenever an object in the subtree (this one included) gains or loses a child or a
  // component, or is activated or deactivated: what walks the subtree may keep what it found
  // until then. Never the same number for two different states.
  uint64_t SubtreeVersion() const { return subtreeVersion_; }
  std::string Path() const;  // "Root/Child/This"

  // Components.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(const TypeInfo& type);  // through the registry's factory; null if abstract
  Component* Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // This object and its descendants; only effectively active objects unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // This object and its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  Component* GetComponent(const TypeInfo& type) const;

  // Calls the operation `name` on every component of this object that has one.
  // With RequireReceiver, no receiver at all is logged as an error.
  void SendMessage(std::string_view name, const Arg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  // The same on this object and every descendant.
  void BroadcastMessage(std::string_view name, const Arg& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // Look-ups in the current world (active objects only).
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Transform;
  friend class Lifecycle;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (GameObject* child : children_) child->CollectInChildren(out, includeInactive);
  }
  int DeliverMessage(std::string_view name, const Arg& arg);
  void MarkSubtreeChanged();  // this object and its ancestors

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool template_ = false;
  bool persistent_ = false;
  bool destroyScheduled_ = false;
  GameObject* parent_ = nullptr;
  uint64_t subtreeVersion_ = 0;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // The world's bookkeeping sits with the hierarchy, ahead of the transform: creating and
  // destroying an object touches these together.
  size_t slot_ = 0;  // index in the world's object list
  size_t rootSlot_ = 0;  // index in the world's roots while one
  size_t tagSlot_ = 0;   // index in the world's list of objects with its tag
  Transform transform_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine

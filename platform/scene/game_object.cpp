/*
 * Keeps a scene object in step with its world and delivers messages to its components. Changes to
 * activity or components first stamp a new subtree version up the parent chain, then hand over to
 * Lifecycle. Tag changes move the object between the world's tag lists, and the static look-ups go
 * to the current world.
 */
#include "platform/scene/game_object.h"

#include "platform/core/log.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {
  world_->JoinTag(*this);
}

GameObject::~GameObject() {
  world_->LeaveTag(*this);
  // Members are destroyed in reverse order of declaration, so without this transform_ would go
  // first.
  components_.clear();  // while the transform they may look at is still there
}

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  // tagSlot_ is a place in the old tag's list, so the object leaves it before tag_ changes.
  world_->LeaveTag(*this);
  tag_ = std::move(tag);
  world_->JoinTag(*this);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " of " + name_ + " is outside 0..31");
    return;
  }
  layer_ = layer;
  // Counts accepted calls, not differences: setting the layer it already has raises it too.
  ++layerChanges_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  MarkSubtreeChanged();
  Lifecycle::Refresh(*this);
}

bool GameObject::IsPersistent() const {
  // The flag is read and set on the root alone, so a whole tree answers alike.
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->persistent_;
}

void GameObject::MarkPersistent() {
  GameObject* root = this;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("Component type " + type.name + " cannot be created");
    return nullptr;
  }
  return Attach(type.create());
}

void GameObject::MarkSubtreeChanged() {
  // One counter serves all objects. With Root/A/B, a change in A gives A and Root the same new
  // number, while B keeps its old one.
  static uint64_t changes = 0;
  const uint64_t version = ++changes;
  for (GameObject* o = this; o; o = o->parent_) o->subtreeVersion_ = version;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  MarkSubtreeChanged();
  Lifecycle::Sync(*c);
  return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (!c->destroyed_ && c->GetType().IsA(type)) return c.get();
  return nullptr;
}

int GameObject::DeliverMessage(std::string_view name, const Arg& arg) {
  if (!activeInHierarchy_) return 0;
  int receivers = 0;
  Ref<GameObject> self(this);
  // An index, since an operation may add a component and move the list's storage; one appended
  // meanwhile is reached too.
  for (size_t i = 0; i < components_.size() && self; ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    if (const OperationInfo* op = c.GetType().FindOperation(name)) {
      ++receivers;
      op->invoke(c, arg);
    }
  }
  return receivers;
}

void GameObject::SendMessage(std::string_view name, const Arg& arg, SendMessageOptions options) {
  int receivers = DeliverMessage(name, arg);
  if (receivers == 0 && options == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + std::string(name) + " has no receiver!");
}

void GameObject::BroadcastMessage(std::string_view name, const Arg& arg, SendMessageOptions options) {
  // Handles are gathered before the first call, so an operation may change the hierarchy without
  // upsetting the walk. Inactive objects are gathered too but count no receiver.
  std::vector<Ref<GameObject>> targets;
  auto collect = [&](auto& self, GameObject& o) -> void {
    targets.push_back(&o);
    for (GameObject* child : o.children_) self(self, *child);
  };
  collect(collect, *this);
  int receivers = 0;
  for (auto& t : targets)
    if (t) receivers += t->DeliverMessage(name, arg);
  if (receivers == 0 && options == SendMessageOptions::RequireReceiver)
    Log::Error("BroadcastMessage " + std::string(name) + " has no receiver!");
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return World::Current().Find(nameOrPath); }
GameObject* GameObject::FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return World::Current().FindAllWithTag(tag);
}

}  // namespace engine

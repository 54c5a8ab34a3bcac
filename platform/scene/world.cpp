/*
 * Owns the scene's objects and takes them from creation to destruction. Creation puts an object in
 * objects_ and, unless it has a parent or is a template, in the root list. Instantiate builds
 * whole trees on top of that inside a Batch, which holds lifecycle calls back until the tree is
 * complete. Destroy only queues an id; ProcessDestroyQueue later passes the due ones to
 * DestroyNow, which runs the callbacks before any memory goes. Objects store their own positions
 * in the object, root and tag lists, so a change to one of those lists must keep the stored slots
 * in step.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <functional>

#include "platform/core/log.h"
#include "platform/core/memory.h"
#include "platform/scene/lifecycle.h"

namespace engine {
namespace {
World* g_current = nullptr;
// Every world that exists, oldest first: the current one falls back to the newest of them.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}
}  // namespace

World::World() {
  KeepFreedMemory();
  LiveWorlds().push_back(this);
  g_current = this;
}

World::~World() {
  // Every object goes, with its OnDisable and OnDestroy, before the systems that serve them.
  std::vector<GameObject*> tops;
  // The tops are gathered first because FreeTree reorders and shrinks objects_, which would upset
  // a walk over it. Templates have no parent, so they are among them.
  for (auto& o : objects_)
    if (!o->parent_) tops.push_back(o.get());
  for (GameObject* o : tops) DestroyNow(*o);
  objects_.clear();
  registries_.clear();
  // Systems end in the reverse of their run order. Each slot is emptied in turn, so GetSystem
  // answers null for those already gone.
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) it->reset();
  auto& live = LiveWorlds();
  // The world leaves the list before the fallback is chosen, so live.back() cannot be the one that
  // is ending.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (g_current == this) g_current = live.empty() ? nullptr : live.back();
}

World& World::Current() {
  if (!g_current) {
    Log::Error("No world is running");
    std::abort();
  }
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }
void World::MakeCurrent() { g_current = this; }

// ---- objects ----

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* o = object.get();
  // The index the object is about to get in objects_. FreeTree uses it to take the object out
  // without a search.
  o->slot_ = objects_.size();
  objects_.push_back(std::move(object));
  if (parent) {
    o->parent_ = parent;
    o->template_ = parent->template_;
    parent->children_.push_back(o);
    parent->MarkSubtreeChanged();
  } else {
    AddRoot(*o);
  }
  Lifecycle::Refresh(*o);
  return o;
}

// A template gets neither AddRoot nor Refresh. Look-ups that start from the roots therefore do not
// reach it, yet objects_ owns it and ObjectCount includes it.
GameObject* World::CreateTemplate(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* o = object.get();
  o->slot_ = objects_.size();
  o->template_ = true;
  objects_.push_back(std::move(object));
  return o;
}

void World::AddRoot(GameObject& o) {
  // The size counts holes too, so the slot is right at once and stays right until CompactRoots
  // renumbers.
  o.rootSlot_ = roots_.size();
  roots_.push_back(&o);
}

void World::RemoveRoot(GameObject& o) {
  // Many objects leave the top in one frame when a level goes: each leaves a hole, and the
  // holes are closed once, in order, before the roots are read again.
  if (o.rootSlot_ >= roots_.size() || roots_[o.rootSlot_] != &o) return;
  roots_[o.rootSlot_] = nullptr;
  rootHoles_ = true;
}

// Closes the holes in place and keeps the order: for A, hole, C the result is A, C and C's slot
// goes from 2 to 1. The write position never passes the read position, so no unread entry is
// overwritten.
void World::CompactRoots() const {
  if (!rootHoles_) return;
  size_t out = 0;
  for (GameObject* o : roots_) {
    if (!o) continue;
    o->rootSlot_ = out;
    roots_[out++] = o;
  }
  roots_.resize(out);
  rootHoles_ = false;
}

void World::JoinTag(GameObject& o) {
  auto& list = tagged_[o.tag_];
  o.tagSlot_ = list.size();
  list.push_back(&o);
}

// Must run while tag_ still holds the old tag, since that finds the list. The last entry fills the
// gap: taking A out of A, B, C leaves C, B with C's slot now 0. This loses the order, which is why
// tag look-ups compare positions in the hierarchy.
void World::LeaveTag(GameObject& o) {
  auto found = tagged_.find(o.tag_);
  if (found == tagged_.end()) return;
  auto& list = found->second;
  list[o.tagSlot_] = list.back();
  list[o.tagSlot_]->tagSlot_ = o.tagSlot_;
  list.pop_back();
  if (list.empty()) tagged_.erase(found);
}

void World::MarkDirty(GameObject& o) { batchDirty_.push_back(&o); }

World::Batch::Batch(World& world) : world_(world) { ++world_.batchDepth_; }
World::Batch::~Batch() {
  if (--world_.batchDepth_ > 0) return;
  // The list is moved out because lifecycle calls may mark more objects while it is walked. The
  // depth is already 0, so a batch opened by such a call flushes its own marks when it closes.
  auto dirty = std::move(world_.batchDirty_);
  world_.batchDirty_.clear();
  // Every object touched during the batch was marked, parents before their children.
  for (auto& ref : dirty)
    if (GameObject* o = ref.Get()) Lifecycle::SyncObject(*o);
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
  return Instantiate(original, original.transform().LocalPosition(), original.transform().LocalRotation(), parent);
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent) {
  // Declared first so that it closes last, after fields, position and Refresh are done. Inside an
  // outer batch the callbacks wait for that one instead.
  Batch batch(*this);
  CopyMap map;
  std::vector<std::pair<const Component*, Component*>> copies;
  std::function<GameObject*(const GameObject&, GameObject*)> copyTree = [&](const GameObject& src, GameObject* dstParent) {
    GameObject* dst = CreateObject(src.Name(), dstParent);
    dst->template_ = dstParent ? dstParent->template_ : false;  // a copy inside a template stays detached
    dst->SetTag(src.tag_);
    dst->layer_ = src.layer_;
    ++GameObject::layerChanges_;
    dst->activeSelf_ = src.activeSelf_;
    dst->MarkSubtreeChanged();
    dst->transform_.SetLocalPosition(src.transform_.LocalPosition());
    dst->transform_.SetLocalRotation(src.transform_.LocalRotation());
    dst->transform_.SetLocalScale(src.transform_.LocalScale());
    map.ids[src.Id()] = dst->Id();
    for (const auto& c : src.components_) {
      if (c->destroyed_) continue;
      const TypeInfo& type = c->GetType();
      if (!type.create) {
        Log::Error("Component " + type.name + " of " + src.Name() + " cannot be copied");
        continue;
      }
      std::unique_ptr<Component> copy = type.create();
      copy->enabled_ = c->enabled_;
      // Records which new id stands for which old one. If component 10 is copied as 50, CopyFields
      // can turn a reference to 10 into one to 50.
      map.ids[c->Id()] = copy->Id();
      copies.emplace_back(c.get(), copy.get());
      dst->Attach(std::move(copy));
    }
    for (const GameObject* child : src.children_) copyTree(*child, dst);
    return dst;
  };
  GameObject* root = copyTree(original, parent);
  // A second pass, because a field may refer to an object or component further down the tree,
  // whose copy has no id in the map until copyTree has finished.
  for (auto [src, dst] : copies) src->GetType().CopyFields(src, dst, map);
  root->transform_.SetPositionAndRotation(position, rotation);
  Lifecycle::Refresh(*root);
  return root;
}

// Queues the id, not the pointer, so an object that goes earlier by another route just fails to
// resolve. A negative delay counts as 0; at time 12 a delay of 1.5 gives a due time of 13.5.
void World::Destroy(GameObject* object, float delay) {
  if (!object) return;
  object->destroyScheduled_ = true;
  destroyQueue_.push_back({object->Id(), clock_.Time() + std::max(0.0f, delay), true});
}

void World::Destroy(Component* component, float delay) {
  if (!component) return;
  component->destroyScheduled_ = true;
  destroyQueue_.push_back({component->Id(), clock_.Time() + std::max(0.0f, delay), false});
}

void World::CollectTree(GameObject& root, std::vector<Ref<GameObject>>& out) {
  out.push_back(&root);
  for (GameObject* c : root.children_) CollectTree(*c, out);
}

// Handles are resolved anew in each step, because a callback may free objects of this tree. The
// root must be the first entry, as step 3 takes it from the front.
void World::DestroyNow(GameObject& root) {
  std::vector<Ref<GameObject>> refs;
  refs.swap(destroyTree_);
  CollectTree(root, refs);
  // 1. Everything in the tree stops: routines end, behaviours get OnDisable.
  for (auto& ref : refs) {
    GameObject* o = ref.Get();
    if (!o) continue;
    o->activeInHierarchy_ = false;
    routines_.StopAllOn(*o);
    // Goes by index and reads the size each time, since callbacks may add or remove components and
    // would invalidate iterators.
    for (size_t i = 0; i < o->components_.size(); ++i) Lifecycle::Sync(*o->components_[i]);
  }
  // 2. OnDestroy for what was ever awake; pending delayed calls go.
  for (auto& ref : refs) {
    GameObject* o = ref.Get();
    if (!o) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.destroyed_) continue;
      // Set before OnDestroy, so a nested destruction of the same component finds it done and does
      // not call it twice.
      c.destroyed_ = true;
      if (auto* b = dynamic_cast<Behaviour*>(&c)) invokes_.Cancel(*b);
      if (c.awake_) c.OnDestroy();
    }
  }
  // 3. The tree leaves the hierarchy and its handles read as absent.
  if (GameObject* o = refs.front().Get()) {
    if (o->parent_) {
      auto& siblings = o->parent_->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
      o->parent_->MarkSubtreeChanged();
      o->parent_ = nullptr;
    } else {
      RemoveRoot(*o);
    }
    FreeTree(*o);
  }
  // Emptied before it is handed back: the next pass appends to this buffer and expects its own
  // root at the front.
  refs.clear();
  if (destroyTree_.empty()) destroyTree_.swap(refs);
}

void World::FreeTree(GameObject& o) {
  for (GameObject* child : std::vector<GameObject*>(o.children_)) FreeTree(*child);
  o.children_.clear();
  // Read only after the children are freed, because their removal may have moved this object to
  // another slot. The last object then fills the slot: freeing slot 1 of 4 moves the object in
  // slot 3 to 1.
  size_t slot = o.slot_;
  std::swap(objects_[slot], objects_.back());
  objects_[slot]->slot_ = slot;
  objects_.pop_back();  // destroys the object and its components
}

void World::DestroyNow(Component& c) {
  if (c.destroyed_) return;
  if (c.live_) {
    // Cleared before OnDisable, so a nested call for this component does not disable it again.
    c.live_ = false;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) RemoveLive(*b);
    c.OnDisable();
  }
  c.destroyed_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    invokes_.Cancel(*b);
    routines_.StopAll(*b);
  }
  if (c.awake_) c.OnDestroy();
  GameObject& owner = *c.owner_;
  auto& list = owner.components_;
  // Frees the component, so nothing after this may touch c; the owner was fetched beforehand for
  // that reason.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
  owner.MarkSubtreeChanged();
}

void World::ProcessDestroyQueue(bool all) {
  // Destruction may destroy more (in OnDestroy); those go in the same pass.
  for (int pass = 0; pass < 16 && !destroyQueue_.empty(); ++pass) {
    // The small margin keeps a rounding error in the due time from putting an entry off to a later
    // frame.
    const double now = clock_.Time() + 1e-9;
    // 1. The due ones come out; the rest stay in the queue in their order.
    std::vector<PendingDestroy> due;
    // Callbacks push to destroyQueue_ while the due entries are worked through, so those need a
    // list of their own.
    due.swap(destroyDue_);
    size_t kept = 0;
    for (const PendingDestroy& d : destroyQueue_) {
      if (all || d.due <= now) {
        due.push_back(d);
      } else {
        destroyQueue_[kept++] = d;
      }
    }
    destroyQueue_.resize(kept);
    if (due.empty()) break;
    // 2. Each goes unless it went meanwhile. An id that still resolves is the object it was
    //    made from, so the kind noted with it is its kind.
    for (const PendingDestroy& d : due) {
      Object* target = Object::Resolve(d.target);
      if (!target) continue;
      if (d.object) {
        DestroyNow(*static_cast<GameObject*>(target));
      } else {
        DestroyNow(*static_cast<Component*>(target));
      }
    }
    due.clear();
    if (destroyDue_.empty()) destroyDue_.swap(due);
  }
}

void World::DestroyScene() {
  std::vector<Ref<GameObject>> tops;
  for (auto& o : objects_)
    if (!o->parent_ && !o->persistent_) tops.push_back(o.get());
  for (auto& ref : tops)
    if (GameObject* o = ref.Get()) DestroyNow(*o);
  // Entries for persistent objects still resolve and keep their due time.
  destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                     [](const PendingDestroy& d) { return !Object::Resolve(d.target); }),
                      destroyQueue_.end());
}

// ---- look-ups ----

static GameObject* FindByName(GameObject& o, std::string_view name) {
  // An inactive object ends the search of its whole branch.
  if (!o.ActiveInHierarchy()) return nullptr;
  if (o.Name() == name) return &o;
  for (GameObject* c : o.Children())
    if (GameObject* f = FindByName(*c, name)) return f;
  return nullptr;
}

// A name without a slash is sought at any depth; with one, the path starts at a root.
// "/Level/Door/Knob" looks for roots named "Level" and asks each for "Door/Knob", while "/Level"
// matches roots only.
GameObject* World::Find(std::string_view path) const {
  if (path.find('/') == std::string_view::npos) {
    for (GameObject* root : Roots())
      if (GameObject* f = FindByName(*root, path)) return f;
    return nullptr;
  }
  if (path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* root : Roots()) {
    if (root->Name() != first || !root->ActiveInHierarchy()) continue;
    if (slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    if (t && t->gameObject().ActiveInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

bool World::ComesBefore(const GameObject& a, const GameObject& b) const {
  if (&a == &b) return false;
  CompactRoots();
  // Each one's line of ancestors from the top; they part at the first differing entry.
  auto line = [](const GameObject& o) {
    std::vector<const GameObject*> out;
    for (const GameObject* p = &o; p; p = p->parent_) out.push_back(p);
    std::reverse(out.begin(), out.end());
    return out;
  };
  const std::vector<const GameObject*> la = line(a), lb = line(b);
  if (la.front() != lb.front()) return la.front()->rootSlot_ < lb.front()->rootSlot_;
  // Entry 0 is the shared root. For Root/A/X and Root/B the lines part at 1, and whichever of A
  // and B comes first among Root's children decides.
  for (size_t i = 1;; ++i) {
    if (i == la.size()) return true;  // a is above b
    if (i == lb.size()) return false;
    if (la[i] == lb[i]) continue;
    for (const GameObject* child : la[i - 1]->children_) {
      if (child == la[i]) return true;
      if (child == lb[i]) return false;
    }
    return false;
  }
}

GameObject* World::FindWithTag(std::string_view tag) const {
  auto found = tagged_.find(tag);
  if (found == tagged_.end()) return nullptr;
  GameObject* first = nullptr;
  for (GameObject* o : found->second)
    if (o->ActiveInHierarchy() && (!first || ComesBefore(*o, *first))) first = o;
  return first;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto found = tagged_.find(tag);
  if (found == tagged_.end()) return out;
  for (GameObject* o : found->second)
    if (o->ActiveInHierarchy()) out.push_back(o);
  std::sort(out.begin(), out.end(), [&](const GameObject* a, const GameObject* b) { return ComesBefore(*a, *b); });
  return out;
}

std::vector<std::type_index> World::SystemOrder() const {
  std::vector<std::type_index> out;
  for (const auto& system : systems_)
    if (system) out.emplace_back(typeid(*system));
  return out;
}

size_t World::LiveBehaviourCount() const {
  // Entries with a null behaviour are holes and do not count.
  return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [](const Live& l) { return l.behaviour; }));
}

}  // namespace engine

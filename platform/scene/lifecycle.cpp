/*
 * Turns changes of activity into hook calls by comparing the state each component should have with
 * the flags that record what it was last told. Refresh settles a parent before its children,
 * because a child reads the parent's stored result. While a world batch is open, objects are only
 * marked dirty and no hook runs.
 */
#include "platform/scene/lifecycle.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

void Lifecycle::Refresh(GameObject& o) {
  World& world = o.world();
  const bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : true;
  const bool was = o.activeInHierarchy_;
  const bool now = !o.template_ && o.activeSelf_ && parentActive;
  o.activeInHierarchy_ = now;
  // Routines end with their object's activity; disabling a single behaviour does not stop them.
  if (was && !now) world.routines().StopAllOn(o);
  if (world.batchDepth_ > 0) {
    world.MarkDirty(o);
  } else {
    SyncObject(o);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) Refresh(*o.children_[i]);
}

void Lifecycle::SyncObject(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) Sync(*o.components_[i]);
}

void Lifecycle::Sync(Component& c) {
  if (c.destroyed_) return;
  GameObject& o = *c.owner_;
  World& world = o.world();
  if (world.batchDepth_ > 0) {
    world.MarkDirty(o);
    return;
  }
  if (o.activeInHierarchy_ && !c.awake_) {
    c.awake_ = true;
    c.Awake();  // may change activity or switches: read them again below
  }
  const bool want = o.activeInHierarchy_ && c.enabled_ && c.awake_ && !c.destroyed_;
  auto* behaviour = dynamic_cast<Behaviour*>(&c);
  if (want && !c.live_) {
    // Set before OnEnable runs, so a nested Sync from that hook doesn't enable the component
    // twice.
    c.live_ = true;
    if (behaviour) {
      world.AddLive(*behaviour);
      // The two flags keep a behaviour that is switched off and on again from being queued twice.
      if (!behaviour->started_ && !behaviour->startQueued_) {
        behaviour->startQueued_ = true;
        world.starting_.push_back(behaviour);
      }
    }
    c.OnEnable();
  } else if (!want && c.live_) {
    c.live_ = false;
    if (behaviour) world.RemoveLive(*behaviour);
    c.OnDisable();
  }
}

}  // namespace engine

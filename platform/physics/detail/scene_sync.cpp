// One physics step: place what code moved, simulate, write the bodies back to their objects.
#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/detail/access.h"
#include "platform/physics/detail/convert.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"

namespace engine::physics_detail {
namespace {

bool SameTransform(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

}  // namespace

void PhysicsScene::SyncFromScene() {
  for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  // Only the volumes whose objects moved since the last look; a volume that stayed put costs
  // nothing. (Looking at one reads its placement, so its next change is told again.)
  for (size_t i = 0; i < moved_.size(); ++i) {
    ObjectWatch* w = moved_[i];
    if (!w) continue;
    w->queuedAt = kNotQueued;
    for (size_t v = 0; v < w->volumes.size(); ++v) {
      ColliderProxy& p = *w->volumes[v];
      if (w->transform->Version() != p.seenVersion) SyncCollider(p);
    }
  }
  moved_.clear();
}

void PhysicsScene::SyncBody(BodyProxy& b) {
  RigidBody& rb = *b.rigidBody;
  // 1. Settings written straight into the fields (content, copies) take effect.
  if (!(SettingsOf(rb) == b.built)) RefreshBody(b);
  // 2. A move asked for through the body: a kinematic body travels there during the step.
  if (b.hasMovePosition || b.hasMoveRotation) {
    btTransform target = b.ObjectPose();
    if (b.hasMovePosition) target.setOrigin(ToBt(b.movePosition));
    if (b.hasMoveRotation) target.setRotation(ToBt(b.moveRotation));
    target = b.BodyPose(target);
    b.hasMovePosition = b.hasMoveRotation = false;
    ++contactInputs_;
    b.body->setWorldTransform(target);
    if (!b.built.kinematic) {
      b.body->setInterpolationWorldTransform(target);
      b.body->activate(true);
    }
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
    b.movedThisStep = true;
    return;
  }
  // 3. The object moved by code since the body last wrote it: the body follows, pushing nothing.
  const Transform& t = *b.transform;
  if (t.Version() == b.seenVersion) return;
  const Vector3 position = t.Position();
  const Quaternion rotation = t.Rotation();
  b.seenVersion = t.Version();
  if (position != b.lastPosition || rotation != b.lastRotation) TeleportBody(b, position, rotation);
}

void PhysicsScene::SyncCollider(ColliderProxy& p) {
  Collider& c = *p.collider;
  const Transform& t = c.transform();
  // Placement, parents, shape and scale are looked at only when the transform's version says they
  // may have changed (the version is taken after reading them, so no later change goes unseen).
  uint64_t& seen = p.seenVersion;
  const bool moved = t.Version() != seen;
  // 1. Re-parented: maybe another body carries it now.
  if (moved && ChainChanged(p)) {
    RecordChain(p);
    Reattach(p);
  }
  // A volume whose transform stayed put costs nothing more: its setters rebuild it at once, and
  // content and copies fill in its fields before it joins the simulation.
  if (!moved) return;
  // 2. Shape, trigger flag or scale changed without a setter (scaling, content).
  if (!(c.Shape() == p.builtShape) || c.IsTrigger() != p.builtTrigger || t.LossyScale() != p.builtScale) {
    RefreshCollider(p);
    seen = t.Version();
    return;
  }
  // 3. Placement.
  if (p.role == ColliderProxy::Role::Child) {
    if (&c.gameObject() != &p.body->rigidBody->gameObject() &&
        !SameTransform(ChildTransformOf(p, *p.body), p.childTransform))
      UpdateChildTransform(p);
    seen = t.Version();
    return;
  }
  const Vector3 position = t.Position();
  const Quaternion rotation = t.Rotation();
  seen = t.Version();
  if (position != p.lastPosition || rotation != p.lastRotation) PlaceObject(p, position, rotation);
}

void PhysicsScene::PlaceFollowers(BodyProxy& b) {
  for (ColliderProxy* f : b.followers) {
    const Transform& t = f->collider->transform();
    PlaceObject(*f, t.Position(), t.Rotation());
  }
}

void PhysicsScene::Simulate(float step) {
  if (step <= 0) return;
  if (step != lastStep_) {
    lastStep_ = step;
    for (auto& b : bodies_) ApplyBodySettings(*b);  // drag depends on the step
  }
  world_->stepSimulation(step, 0);
}

void PhysicsScene::WriteBack() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyProxy& b = *bodies_[i];
    if (!b.inWorld) continue;
    const bool moved = b.built.kinematic ? b.movedThisStep : b.body->isActive();
    b.movedThisStep = false;
    if (!moved) continue;
    const btTransform pose = b.ObjectPose();
    Transform& t = *b.transform;
    const uint64_t versionBefore = t.Version();
    writing_ = &t;
    written_ = nullptr;
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    writing_ = nullptr;
    b.lastPosition = t.Position();
    b.lastRotation = t.Rotation();
    b.seenVersion = t.Version();
    PlaceFollowers(b);
    if (written_) WrittenBack(*written_, b, versionBefore);
  }
}

}  // namespace engine::physics_detail

/*
 * Turns the contact pairs of a step into calls on behaviours. For each pair, one side's behaviours
 * are gathered and called in turn, then the other side's. A call may disable or remove a volume,
 * so both are checked again before each one, and the side's remaining calls are dropped once
 * either is gone. Trigger pairs pass on just the other collider, while solid pairs first build a
 * Collision record for each side.
 */
#include "platform/physics/detail/contact_delivery.h"

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/detail/access.h"
#include "platform/physics/detail/proxies.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"

namespace engine::physics_detail {
namespace {

// Still the same volume in the simulation, enabled on an active object. Earlier calls of the
// same step may have disabled it (a hit box closes at its first contact).
bool Current(const Collider& c, uint64_t serial) {
  // A volume that leaves and comes back gets a new serial, so a pair recorded before that no
  // longer matches it.
  const ColliderProxy* p = Access::Proxy(c);
  return p && p->serial == serial && c.IsActiveAndEnabled();
}

// The list is complete before any behaviour runs, so a call that adds or removes components does
// not disturb the walk over them.
std::vector<Ref<Behaviour>> Recipients(const Collider& c) {
  std::vector<Ref<Behaviour>> out;
  auto add = [&](const GameObject& o) {
    for (const auto& component : o.Components())
      if (auto* b = dynamic_cast<Behaviour*>(component.get())) out.emplace_back(b);
  };
  add(c.gameObject());
  // A body on the volume's own object is skipped, or its behaviours would be told twice.
  if (RigidBody* body = c.AttachedRigidBody(); body && &body->gameObject() != &c.gameObject()) add(body->gameObject());
  return out;
}

template <class Call>
void TellSide(Collider& self, uint64_t selfSerial, Collider& other, uint64_t otherSerial, Call call) {
  for (const Ref<Behaviour>& ref : Recipients(self)) {
    if (!Current(self, selfSerial) || !Current(other, otherSerial)) return;
    Behaviour* b = ref.Get();
    if (b && b->IsActiveAndEnabled()) call(*b);
  }
}

void TellTrigger(Behaviour& b, Collider& other, ContactPhase phase) {
  switch (phase) {
    case ContactPhase::Enter:
      b.OnTriggerEnter(other);
      break;
    case ContactPhase::Stay:
      b.OnTriggerStay(other);
      break;
    case ContactPhase::Exit:
      b.OnTriggerExit(other);
      break;
  }
}

Vector3 VelocityOf(const Collider& c) {
  RigidBody* body = c.AttachedRigidBody();
  return body ? body->Velocity() : Vector3(0);
}

Collision MakeCollision(Collider& self, Collider& other, const ContactPair& pair, Vector3 normalTowardsSelf, ContactPhase phase) {
  Collision c;
  c.collider = &other;
  c.thisCollider = &self;
  c.rigidBody = other.AttachedRigidBody();
  c.gameObject = &other.gameObject();
  // A volume without a body counts as still: falling at (0, -5, 0) onto static ground, this side
  // is told (0, 5, 0).
  c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
  if (phase == ContactPhase::Enter) c.contacts.push_back({pair.point, normalTowardsSelf, pair.separation});
  return c;
}

}  // namespace

void DeliverTriggerContacts(const std::vector<ContactPair>& pairs, ContactPhase phase) {
  for (const ContactPair& p : pairs) {
    // The trigger's side hears first.
    const bool aFirst = p.a->IsTrigger() || !p.b->IsTrigger();
    // The serials swap along with the volumes: for a solid A with serial 3 and a trigger B with
    // serial 7, first is B with 7 and second is A with 3.
    Collider& first = aFirst ? *p.a : *p.b;
    Collider& second = aFirst ? *p.b : *p.a;
    const uint64_t firstSerial = aFirst ? p.serialA : p.serialB;
    const uint64_t secondSerial = aFirst ? p.serialB : p.serialA;
    TellSide(first, firstSerial, second, secondSerial, [&](Behaviour& b) { TellTrigger(b, second, phase); });
    TellSide(second, secondSerial, first, firstSerial, [&](Behaviour& b) { TellTrigger(b, first, phase); });
  }
}

void DeliverCollisionContacts(const std::vector<ContactPair>& pairs, ContactPhase phase) {
  for (const ContactPair& p : pairs) {
    if (!Current(*p.a, p.serialA) || !Current(*p.b, p.serialB)) continue;
    // Both records are made before anyone is told, so B's side gets the velocities from before A's
    // behaviours could change them. The pair's normal points from B to A, hence the minus for B.
    const Collision forA = MakeCollision(*p.a, *p.b, p, p.normal, phase);
    const Collision forB = MakeCollision(*p.b, *p.a, p, -p.normal, phase);
    auto tell = [&](const Collision& c) {
      return [&c, phase](Behaviour& b) {
        if (phase == ContactPhase::Exit) {
          b.OnCollisionExit(c);
        } else {
          b.OnCollisionEnter(c);
        }
      };
    };
    TellSide(*p.a, p.serialA, *p.b, p.serialB, tell(forA));
    TellSide(*p.b, p.serialB, *p.a, p.serialA, tell(forB));
  }
}

}  // namespace engine::physics_detail

/*
 * Builds a fresh world with physics for each test and gives short calls to fill it and run it in
 * fixed steps. An object given a listener writes its trigger and collision events as text into one
 * shared list, in the order they arrive. A test makes its volumes and bodies, attaches listeners,
 * steps the world, then takes the list and compares it with the lines it expects.
 */
#pragma once
// A world with a physics system and helpers to build volumes, bodies and listeners in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/world.h"

namespace shiftbot_test {

using engine::Quaternion;
using engine::Vector3;

// Writes every contact it hears about as "<own object> <event> <other object>".
class ContactLog : public engine::Behaviour {
  ENGINE_TYPE(ContactLog, engine::Behaviour)
 public:
  std::vector<std::string>* sink = nullptr;
  void OnTriggerEnter(engine::Collider& other) override { Write("enter", other); }
  void OnTriggerExit(engine::Collider& other) override { Write("exit", other); }
  void OnCollisionEnter(const engine::Collision& c) override { Write("hit", *c.collider); }
  void OnCollisionExit(const engine::Collision& c) override { Write("unhit", *c.collider); }

 private:
  // Does nothing until a sink is set, so a log added by hand instead of through Listen stays
  // silent.
  void Write(const char* what, engine::Collider& other) {
    if (sink) sink->push_back(gameObject().Name() + " " + what + " " + other.gameObject().Name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  engine::World world;
  // Must stay below world: members are initialised in declaration order, and this one needs a
  // constructed world.
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  std::vector<std::string> contacts;

  engine::GameObject* Object(const std::string& name, Vector3 position = Vector3(0), engine::GameObject* parent = nullptr) {
    engine::GameObject* o = world.CreateObject(name, parent);
    o->transform().SetPosition(position);
    return o;
  }
  engine::BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
    auto* box = Object(name, position)->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
  }
  engine::SphereCollider* Sphere(const std::string& name, Vector3 position, float radius, bool trigger = false) {
    auto* s = Object(name, position)->AddComponent<engine::SphereCollider>();
    s->SetRadius(radius);
    s->SetTrigger(trigger);
    return s;
  }
  // A 40 x 40 floor whose top is at y = 0.
  engine::BoxCollider* Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
  engine::RigidBody* Body(engine::GameObject* o, bool kinematic = false) {
    auto* rb = o->AddComponent<engine::RigidBody>();
    rb->SetKinematic(kinematic);
    return rb;
  }
  ContactLog* Listen(engine::GameObject* o) {
    auto* l = o->AddComponent<ContactLog>();
    l->sink = &contacts;
    return l;
  }
  // Time advances by n times 0.02 s, so Steps(10) is 0.2 s. Zero or a negative n does nothing.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }
  // Hands over the lines and leaves the list empty, so the next call returns just what was heard
  // since this one.
  std::vector<std::string> TakeContacts() { return std::exchange(contacts, {}); }
};

}  // namespace shiftbot_test

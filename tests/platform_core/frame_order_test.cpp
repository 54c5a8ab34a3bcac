// The order of work inside a frame does not depend on the order of objects in a scene file: the
// engine systems run in their declared order, behaviours by their type's update order.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "platform/anim/anim_system.h"
#include "platform/nav/nav_system.h"
#include "platform/render/render_scene.h"
#include "platform/scene/content.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"

using namespace engine;

namespace frameorder {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Each call as "object:Phase".
class Noting : public Behaviour {
  ENGINE_TYPE(Noting, Behaviour)
 public:
  static void Describe(TypeBuilder<Noting>&) {}

 protected:
  void Note(const char* phase) { Calls().push_back(gameObject().Name() + ":" + phase); }
};
ENGINE_REGISTER(Noting);

// Stand-ins for a motor that moves the robot and a camera that must follow after it.
class Mover : public Noting {
  ENGINE_TYPE(Mover, Noting)
 public:
  static void Describe(TypeBuilder<Mover>&) {}

 protected:
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
};
ENGINE_REGISTER(Mover);

class Follower : public Noting {
  ENGINE_TYPE(Follower, Noting)
 public:
  static void Describe(TypeBuilder<Follower>& t) { t.UpdateOrder(10); }

 protected:
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
};
ENGINE_REGISTER(Follower);

// A follower of a follower inherits its base's order and may be placed before it.
class LateFollower : public Follower {
  ENGINE_TYPE(LateFollower, Follower)
 public:
  static void Describe(TypeBuilder<LateFollower>&) {}
};
ENGINE_REGISTER(LateFollower);

class Early : public Noting {
  ENGINE_TYPE(Early, Noting)
 public:
  static void Describe(TypeBuilder<Early>& t) { t.UpdateOrder(-5); }

 protected:
  void Update() override { Note("Update"); }
};
ENGINE_REGISTER(Early);

// Frame hooks from a base without a type of its own, and a private override.
class UnregisteredBase : public Behaviour {
 protected:
  void FixedUpdate() override { Calls().push_back("base:FixedUpdate"); }
};
class FromUnregisteredBase : public UnregisteredBase {
  ENGINE_TYPE(FromUnregisteredBase, Behaviour)
 public:
  static void Describe(TypeBuilder<FromUnregisteredBase>&) {}

 private:
  void LateUpdate() override {}
};
ENGINE_REGISTER(FromUnregisteredBase);

// A class derived from a registered type without a type of its own: its overrides are unknown to
// the registry, and it must still get every one of its hooks.
class Unlisted : public Noting {
 protected:
  void Update() override { Note("Update"); }
};

std::string Node(const std::string& name, const std::string& type) {
  return R"({"name": ")" + name + R"(", "components": [{"type": ")" + type + R"("}]})";
}

std::string Scene(const std::vector<std::string>& nodes) {
  std::string out = R"({"objects": [)";
  for (size_t i = 0; i < nodes.size(); ++i) out += (i ? ", " : "") + nodes[i];
  return out + "]}";
}

TEST(FrameOrder, EngineSystemsRunInTheirDeclaredOrderWhateverTheSceneOrder) {
  const std::vector<std::string> objects = {Node("Legs", "Animator"), Node("Walker", "NavMeshAgent"),
                                            Node("Body", "MeshRenderer")};
  const std::vector<std::type_index> declared = {typeid(NavSystem), typeid(AnimSystem), typeid(RenderScene)};
  for (bool reversed : {false, true}) {
    World world;
    std::vector<std::string> nodes = objects;
    if (reversed) std::reverse(nodes.begin(), nodes.end());
    ASSERT_TRUE(Content::LoadSceneText(world, Scene(nodes), "scenes/Order.json"));
    EXPECT_EQ(world.SystemOrder(), declared) << (reversed ? "renderer first" : "animator first");
    EXPECT_EQ(world.GetSystem<AnimSystem>(), &AnimSystem::Of(world)) << "Of gives the one the world holds";
  }
}

TEST(FrameOrder, BehavioursRunByTheirTypesUpdateOrderWhateverTheSceneOrder) {
  struct Row {
    const char* name;
    std::vector<std::string> nodes;
  };
  const std::vector<Row> rows = {
      {"mover placed first", {Node("Robot", "Mover"), Node("Camera", "Follower")}},
      {"follower placed first", {Node("Camera", "Follower"), Node("Robot", "Mover")}},
      {"inherited order", {Node("Camera", "LateFollower"), Node("Robot", "Mover")}},
  };
  for (const Row& row : rows) {
    World world;
    ASSERT_TRUE(Content::LoadSceneText(world, Scene(row.nodes), "scenes/Order.json"));
    Calls().clear();
    world.Step(world.clock().FixedDeltaTime());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Robot:FixedUpdate", "Camera:FixedUpdate", "Robot:Update",
                                                 "Camera:Update", "Robot:LateUpdate", "Camera:LateUpdate"}))
        << row.name;
  }
}

TEST(FrameOrder, SameOrderRunsAsTheyBecameLiveAndARestartedOneGoesLast) {
  World world;
  Mover* first = world.CreateObject("First")->AddComponent<Mover>();
  world.CreateObject("Camera")->AddComponent<Follower>();
  world.CreateObject("Second")->AddComponent<Mover>();
  world.CreateObject("Boot")->AddComponent<Early>();
  world.Step(0.02f);

  first->SetEnabled(false);
  first->SetEnabled(true);  // live again: after the other movers, still before the follower
  world.CreateObject("Third")->AddComponent<Early>();
  Calls().clear();
  world.Step(0.02f);
  std::vector<std::string> updates;
  for (const std::string& c : Calls())
    if (c.ends_with(":Update")) updates.push_back(c);
  EXPECT_EQ(updates, (std::vector<std::string>{"Boot:Update", "Third:Update", "Second:Update", "First:Update",
                                               "Camera:Update"}));
}

TEST(FrameOrder, PassesVisitTheBehavioursWhoseTypeOverridesTheirHook) {
  struct Case {
    const TypeInfo& type;
    unsigned hooks;
  };
  for (const Case& c : {Case{TypeOf<Noting>(), 0u}, Case{TypeOf<Early>(), kUpdateHook},
                        Case{TypeOf<LateFollower>(), kEveryUpdateHook},
                        Case{TypeOf<FromUnregisteredBase>(), kFixedUpdateHook | kLateUpdateHook}})
    EXPECT_EQ(c.type.updateHooks, c.hooks) << c.type.name;

  World world;
  world.CreateObject("Plain")->AddComponent<Noting>();
  world.CreateObject("Unlisted")->AddComponent<Unlisted>();
  world.CreateObject("Early")->AddComponent<Early>();
  world.CreateObject("Derived")->AddComponent<FromUnregisteredBase>();
  world.Step(0.02f);
  Calls().clear();
  world.Step(0.02f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"base:FixedUpdate", "Early:Update", "Unlisted:Update"}));
}

}  // namespace frameorder

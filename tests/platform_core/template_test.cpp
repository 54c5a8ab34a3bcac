/*
 * Checks that instantiating a template gives an independent, live copy of its object tree. Turret
 * and Spawn declare their copied fields in Describe, and the tests fill them on a template,
 * instantiate it and compare the copy field by field. References to objects inside the tree must
 * lead to their copies, while those to objects outside stay as they were. The placement, parent
 * and active state of the copy are checked too.
 */
#include <gtest/gtest.h>

#include "platform/scene/register.h"
#include "platform/scene/world.h"

using namespace engine;

namespace coretest {

enum class Kind { Small, Large };
ENGINE_ENUM_NAMES(Kind, "Small", "Large")

struct Spawn {
  ENGINE_RECORD(Spawn)
  Ref<GameObject> Point;
  std::vector<int> Counts;
  static void Describe(TypeBuilder<Spawn>& t) {
    t.Field("Point", &Spawn::Point);
    t.Field("Counts", &Spawn::Counts);
  }
};

class Turret : public Behaviour {
  ENGINE_TYPE(Turret, Behaviour)
 public:
  float Range = 5;
  Kind Size = Kind::Small;
  Ref<GameObject> Barrel;
  Ref<GameObject> Target;  // outside the copied tree
  // Points at a component rather than an object, so remapping is tested for both kinds of
  // reference.
  Ref<Turret> Self;
  std::vector<Spawn> Spawns;
  int runtimeOnly = 0;  // not a field: never copied
  bool awoke = false;
  static void Describe(TypeBuilder<Turret>& t) {
    t.Field("Range", &Turret::Range);
    t.Field("Size", &Turret::Size);
    t.Field("Barrel", &Turret::Barrel);
    t.Field("Target", &Turret::Target);
    t.Field("Self", &Turret::Self);
    t.Field("Spawns", &Turret::Spawns);
  }

 protected:
  // If Awake ran before the references were filled in, Barrel would be null and awoke would stay
  // false on the copy.
  void Awake() override { awoke = Barrel.Get() != nullptr; }  // references are ready at Awake
};
ENGINE_REGISTER(Turret);

}  // namespace coretest

namespace {
using coretest::Turret;

TEST(Template, CopiesFieldsAndPointsInternalReferencesIntoTheCopy) {
  World world;
  GameObject* target = world.CreateObject("Player");
  GameObject* prefab = world.CreateTemplate("Turret");
  GameObject* barrel = world.CreateObject("Barrel", prefab);
  barrel->transform().SetLocalPosition({0, 1, 0});
  auto* t = prefab->AddComponent<Turret>();
  t->Range = 12;
  t->Size = coretest::Kind::Large;
  t->Barrel = barrel;
  t->Target = target;
  t->Self = t;
  // Puts a reference inside a record inside a list, the deepest place the remapping has to reach.
  t->Spawns.push_back({barrel, {1, 2}});
  t->runtimeOnly = 7;
  EXPECT_FALSE(t->awoke) << "a template receives no lifecycle calls";
  EXPECT_EQ(world.Find("Turret"), nullptr);

  GameObject* copy = world.Instantiate(*prefab, {5, 0, 0}, math::Euler(0, 90, 0));
  auto* c = copy->GetComponent<Turret>();
  ASSERT_NE(c, nullptr);
  GameObject* copiedBarrel = &copy->transform().GetChild(0).gameObject();
  EXPECT_EQ(c->Range, 12);
  EXPECT_EQ(c->Size, coretest::Kind::Large);
  EXPECT_EQ(c->Barrel.Get(), copiedBarrel);
  EXPECT_EQ(c->Self.Get(), c);
  EXPECT_EQ(c->Target.Get(), target) << "references outside the tree are kept";
  EXPECT_EQ(c->Spawns.at(0).Point.Get(), copiedBarrel);
  EXPECT_EQ(c->Spawns.at(0).Counts, (std::vector<int>{1, 2}));
  // The template holds 7, but the field is missing from Describe, so the copy keeps its initial 0.
  EXPECT_EQ(c->runtimeOnly, 0);
  EXPECT_TRUE(c->awoke);
  EXPECT_TRUE(math::Approximately(copy->transform().Position(), Vector3(5, 0, 0)));
  // The barrel's local (0, 1, 0) lies on the axis of the 90 degree turn and is not moved by it, so
  // adding (5, 0, 0) gives (5, 1, 0).
  EXPECT_TRUE(math::Approximately(copiedBarrel->transform().Position(), Vector3(5, 1, 0)));
  EXPECT_EQ(world.Find("Turret"), copy);
}

TEST(Template, CopiesUnderAParentAndKeepsInactiveState) {
  World world;
  GameObject* parent = world.CreateObject("Parent");
  parent->transform().SetPosition({0, 10, 0});
  GameObject* prefab = world.CreateTemplate("Fx");
  prefab->SetActive(false);
  prefab->AddComponent<Turret>();
  // The position passed in is in world space even with a parent: (1, 10, 0) less the parent's (0,
  // 10, 0) leaves the local (1, 0, 0) checked below.
  GameObject* copy = world.Instantiate(*prefab, {1, 10, 0}, math::Identity(), parent);
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_TRUE(math::Approximately(copy->transform().LocalPosition(), Vector3(1, 0, 0)));
  copy->SetActive(true);
  EXPECT_TRUE(copy->ActiveInHierarchy());
}

}  // namespace

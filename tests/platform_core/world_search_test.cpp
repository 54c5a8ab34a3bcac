// Searches by tag: the first active object in hierarchy order, as a walk of the roots would
// find it, kept up as objects are tagged, moved, deactivated and destroyed.
#include <gtest/gtest.h>

#include "platform/scene/world.h"

using namespace engine;

namespace {

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> out;
  for (const GameObject* o : objects) out.push_back(o->Name());
  return out;
}

// Hierarchy order takes a parent before its children and siblings as they were created: A, A1, A2,
// B, B1. B is created before A1, so creation order alone would give another result.
struct WorldSearchTest : ::testing::Test {
  World world;
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B");
  GameObject* a1 = world.CreateObject("A1", a);
  GameObject* a2 = world.CreateObject("A2", a);
  GameObject* b1 = world.CreateObject("B1", b);
};

TEST_F(WorldSearchTest, TheFirstInHierarchyOrderIsFoundWhateverTheOrderOfTagging) {
  // Tagged out of hierarchy order on purpose, so a list kept in tagging order would fail.
  b1->SetTag("Enemy");
  a2->SetTag("Enemy");
  b->SetTag("Enemy");
  a1->SetTag("Enemy");
  EXPECT_EQ(world.FindWithTag("Enemy"), a1);
  EXPECT_EQ(Names(world.FindAllWithTag("Enemy")), (std::vector<std::string>{"A1", "A2", "B", "B1"}));
  EXPECT_EQ(world.FindWithTag("Nobody"), nullptr);
  EXPECT_TRUE(world.FindAllWithTag("Nobody").empty());
}

TEST_F(WorldSearchTest, RetaggingMovingDeactivatingAndDestroyingKeepTheSearchTrue) {
  a1->SetTag("Enemy");
  b1->SetTag("Enemy");
  a1->SetTag("Friend");
  EXPECT_EQ(world.FindWithTag("Enemy"), b1) << "retagged";
  EXPECT_EQ(world.FindWithTag("Friend"), a1);
  // With no parent B1 becomes a root after A and B, so it still follows A2, which sits under A.
  b1->transform().SetParent(nullptr);
  a2->SetTag("Enemy");
  EXPECT_EQ(Names(world.FindAllWithTag("Enemy")), (std::vector<std::string>{"A2", "B1"})) << "B1 now the last root";
  a->SetActive(false);
  EXPECT_EQ(world.FindWithTag("Enemy"), b1) << "under an inactive parent";
  world.Destroy(b1);
  world.Step(0.01f);
  // A2 still carries the tag but is hidden by its inactive parent, and B1 is gone.
  EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
  a->SetActive(true);
  EXPECT_EQ(world.FindWithTag("Enemy"), a2);
}

TEST_F(WorldSearchTest, RootsThatLeaveTheTopKeepTheOthersInOrder) {
  GameObject* c = world.CreateObject("C");
  // B takes B1 along, so the roots go from A, B, C to A, C.
  b->transform().SetParent(&c->transform());
  GameObject* d = world.CreateObject("D");
  world.Destroy(a);
  world.Step(0.01f);
  EXPECT_EQ(Names(world.Roots()), (std::vector<std::string>{"C", "D"}));
  // D is tagged before B1, yet B1 must be found first, as it lies under C through B.
  d->SetTag("Mark");
  b1->SetTag("Mark");
  EXPECT_EQ(world.FindWithTag("Mark"), b1) << "C's subtree comes before D";
  // An object comes before everything in its own subtree.
  EXPECT_TRUE(world.ComesBefore(*c, *b1));
  EXPECT_FALSE(world.ComesBefore(*d, *b1));
}

}  // namespace

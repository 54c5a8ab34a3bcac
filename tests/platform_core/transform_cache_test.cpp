// Cached world placements: whatever changes above an object, reading it gives the placement
// worked out afresh from the local values, and its version says it may have changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/scene/world.h"

using namespace engine;

namespace {

// The world position worked out from the local values alone, up the parent chain.
Vector3 Fresh(const Transform& t, Vector3 local) {
  // Takes a point in t's own space into the space of its parent: scale first, then rotation, then
  // position. The recursion repeats this up to the root, where parent space is world space.
  Vector3 p = t.LocalPosition() + t.LocalRotation() * (t.LocalScale() * local);
  return t.Parent() ? Fresh(*t.Parent(), p) : p;
}
// The walk starts at the parent because an object's own rotation and scale do not move its origin.
Vector3 FreshPosition(const Transform& t) { return t.Parent() ? Fresh(*t.Parent(), t.LocalPosition()) : t.LocalPosition(); }

void ExpectNear(Vector3 a, Vector3 b, const std::string& row) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << row;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << row;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << row;
}

// Root holds Middle, which holds Leaf, and Other stands apart. Members are initialised in the
// order they are declared, so the world has to come first and each parent before its child.
struct Rig {
  World world;
  GameObject* root = world.CreateObject("Root");
  GameObject* middle = world.CreateObject("Middle", root);
  GameObject* leaf = world.CreateObject("Leaf", middle);
  GameObject* other = world.CreateObject("Other");
  Rig() {
    middle->transform().SetLocalPosition({1, 0, 0});
    leaf->transform().SetLocalPosition({0, 0, 2});
    other->transform().SetPosition({5, 5, 5});
  }
};

TEST(TransformCacheTest, AChangeAnywhereAboveIsSeenBelow) {
  struct Row {
    const char* name;
    std::function<void(Rig&)> change;
  };
  const Row rows[] = {
      {"root moved", [](Rig& r) { r.root->transform().SetPosition({3, 1, 0}); }},
      {"root turned", [](Rig& r) { r.root->transform().Rotate({0, 90, 0}); }},
      {"root scaled", [](Rig& r) { r.root->transform().SetLocalScale({2, 1, 3}); }},
      {"middle moved in world space", [](Rig& r) { r.middle->transform().SetPosition({0, 4, 0}); }},
      {"middle turned, then root moved", [](Rig& r) {
         r.middle->transform().SetLocalEulerAngles({0, 0, 45});
         r.root->transform().Translate({1, 1, 1});
       }},
      {"middle under another parent, placement kept",
       [](Rig& r) { r.middle->transform().SetParent(&r.other->transform(), true); }},
      {"middle under another parent, local values kept",
       [](Rig& r) { r.middle->transform().SetParent(&r.other->transform(), false); }},
      {"middle to the top", [](Rig& r) { r.middle->transform().SetParent(nullptr, false); }},
  };
  for (const Row& row : rows) {
    Rig rig;
    Transform& leaf = rig.leaf->transform();
    (void)leaf.Position();  // cached before the change
    (void)leaf.LocalToWorldMatrix();
    // Taken after the reads above, so the version belongs to a filled cache and the change has
    // something to invalidate.
    const uint64_t before = leaf.Version();
    const Vector3 placed = leaf.Position();
    row.change(rig);
    EXPECT_NE(leaf.Version(), before) << row.name;
    ExpectNear(leaf.Position(), FreshPosition(leaf), row.name);
    // Element [3] is the matrix column that holds the translation; checking it covers the cached
    // matrix as well as the cached position.
    ExpectNear(Vector3(leaf.LocalToWorldMatrix()[3]), FreshPosition(leaf), row.name);
    // This row alone must leave the leaf where it was, at (1, 0, 2). With local values kept, the
    // same move under Other at (5, 5, 5) would put it at (6, 5, 7).
    if (std::string(row.name) == "middle under another parent, placement kept") ExpectNear(leaf.Position(), placed, row.name);
  }
}

TEST(TransformCacheTest, ChangesBelowOrBesideLeaveAPlacementAndItsVersionAlone) {
  Rig rig;
  Transform& middle = rig.middle->transform();
  const Vector3 placed = middle.Position();
  const uint64_t before = middle.Version();
  rig.leaf->transform().SetPosition({9, 9, 9});
  rig.other->transform().Rotate({10, 20, 30});
  // Exact equality is right here: a version that rose without need would make its readers redo
  // work.
  EXPECT_EQ(middle.Version(), before);
  EXPECT_EQ(middle.Position(), placed);
}

TEST(TransformCacheTest, EveryChangeAfterAReadIsCountedEvenWhenNotReadBetween) {
  Rig rig;
  Transform& leaf = rig.leaf->transform();
  (void)leaf.Position();
  const uint64_t seen = leaf.Version();
  rig.root->transform().SetPosition({1, 2, 3});
  rig.middle->transform().SetLocalPosition({0, 1, 0});  // a second change before any read
  // The second change meets a placement that is already out of date, and the version must still be
  // above the one last seen.
  EXPECT_GT(leaf.Version(), seen);
  // With no turn or scale the positions add up: (1, 2, 3) + (0, 1, 0) + (0, 0, 2) = (1, 3, 5).
  ExpectNear(leaf.Position(), {1, 3, 5}, "two changes");
}

}  // namespace

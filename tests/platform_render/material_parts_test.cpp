// Meshes made of parts, each drawn with its own material, and group renderers that dress a
// whole node hierarchy with one material list: what gets drawn, with which material, where.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/scene/content.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

Material Named(std::string name) { return Material{std::move(name), Color::White(), ""}; }

// Gives one name per draw, in draw order, so a test can check the number of parts, their order and
// their materials in a single comparison.
std::vector<std::string> MaterialNames(const Renderer& r) {
  std::vector<MeshDraw> items;
  r.CollectDraws(items);
  std::vector<std::string> names;
  for (const MeshDraw& item : items) names.push_back(item.material->Name);
  return names;
}

TEST(MaterialPartsTest, EachPartWearsTheMaterialOfItsIndex) {
  struct Row {
    const char* name;
    std::vector<std::string> materials;
    std::vector<std::string> drawn;  // three parts
  };
  // Part i wears material i, or the last one when the list is shorter: with A and B, part 2 gets
  // B. With an empty list each part is still drawn, with a material that has no name.
  const Row rows[] = {
      {"one material each", {"A", "B", "C"}, {"A", "B", "C"}},
      {"fewer materials: the last serves the rest", {"A", "B"}, {"A", "B", "B"}},
      {"more materials than parts: the extra ones wait", {"A", "B", "C", "D"}, {"A", "B", "C"}},
      {"no materials: plain white", {}, {"", "", ""}},
  };
  World world;
  auto* r = world.CreateObject("Crate")->AddComponent<MeshRenderer>();
  r->Parts = {MeshShape{PrimitiveMesh::Box}, MeshShape{PrimitiveMesh::Sphere}, MeshShape{PrimitiveMesh::Cylinder}};
  for (const Row& row : rows) {
    std::vector<Material> list;
    for (const std::string& m : row.materials) list.push_back(Named(m));
    // The same renderer serves all the rows, so each call has to replace the whole list. Names
    // left over from the four-material row would show up in the empty one.
    r->SetMaterials(list);
    EXPECT_EQ(MaterialNames(*r), row.drawn) << row.name;
    EXPECT_EQ(r->MaterialCount(), static_cast<int>(row.materials.size())) << row.name;
  }
}

TEST(MaterialPartsTest, SettingOneMaterialReplacesTheWholeList) {
  World world;
  auto* r = world.CreateObject("Part")->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->GetMaterial().Tint, Color::White()) << "an empty list draws white";
  r->SetMaterials({Named("A"), Named("B")});
  // The list held two materials before this call. A count of 1 afterwards shows that B went too,
  // and not just the first entry.
  r->SetMaterial(Material{"C", Color::Red(), "Skins/Blue"});
  ASSERT_EQ(r->MaterialCount(), 1);
  EXPECT_EQ(r->GetMaterial().Name, "C");
}

TEST(MaterialPartsTest, APartIsPlacedWithinItsObjectAndTheBoundsHoldEveryPart) {
  World world;
  // The problem count is kept by Content itself and not by the world, so it is cleared here to
  // keep problems of earlier loads out of the check below.
  Content::ResetProblemCount();
  ASSERT_TRUE(Content::LoadSceneText(world, R"({"objects": [
    {"name": "Car", "position": [10, 0, 0], "components": [{"type": "MeshRenderer", "fields": {
      "Parts": [{"Mesh": "Box", "Position": [0, 0.5, 0], "Scale": [2, 1, 4]},
                {"Mesh": "Cylinder", "Position": [1, 0, 1.5], "Rotation": [0, 0, 90], "Scale": [0.6, 0.15, 0.6]}],
      "Materials": [{"Name": "Paint"}, {"Name": "Tyre"}]}}]}
  ]})", "car.json"));
  EXPECT_EQ(Content::ProblemCount(), 0);
  auto* car = world.Find("Car")->GetComponent<MeshRenderer>();
  std::vector<MeshDraw> items;
  car->CollectDraws(items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].material->Name, "Tyre");
  // The fourth column of the matrix is the translation: the car's x of 10 plus the part's offset
  // of 1 gives 11, and z is the part's own 1.5.
  EXPECT_TRUE(math::Approximately(Vector3(items[1].model[3]), Vector3(11, 0, 1.5f))) << "the wheel sits at its offset";
  // The wheel's axle lies along x once turned: its length of 2 x 0.15 runs across the car.
  EXPECT_NEAR(glm::length(Vector3(items[1].model[1])), 0.15f, 1e-5f);
  Aabb box = car->WorldBounds();
  // Turned on its side, the wheel reaches 0.15 to either side of x = 11, while the body ends at 10
  // + 1 = 11. In z the body wins, with 2.0 against the wheel's 1.5 + 0.3. Downwards the wheel
  // does, with its radius of 0.5 x 0.6 = 0.3 below the body's underside at 0.
  EXPECT_NEAR(box.max.x, 11.15f, 1e-4f) << "the wheel reaches past the body";
  EXPECT_NEAR(box.max.z, 2.0f, 1e-4f);
  EXPECT_NEAR(box.min.y, -0.3f, 1e-4f);
}

// A robot whose parts hang on nested nodes. Parts that give no "Material" use index 0, the armour,
// and the arm's two use index 1. The inactive gun and the visor with a renderer of its own are
// there to be left out of the robot's draws.
class GroupRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Content::ResetProblemCount();
    ASSERT_TRUE(Content::LoadSceneText(world, R"({"objects": [
      {"name": "Robot", "components": [{"type": "SkinnedMeshRenderer", "fields": {
          "Materials": [{"Name": "Armour"}, {"Name": "Joint"}]}}],
       "children": [
        {"name": "Hips", "position": [0, 1, 0], "components": [{"type": "MeshPart", "fields": {"Mesh": "Box", "Scale": [0.6, 0.3, 0.4]}}],
         "children": [
          {"name": "Chest", "position": [0, 0.5, 0], "components": [{"type": "MeshPart", "fields": {"Mesh": "Box"}}],
           "children": [
            {"name": "Arm", "position": [0.5, 0, 0], "components": [
              {"type": "MeshPart", "fields": {"Mesh": "Capsule", "Scale": [0.2, 0.3, 0.2], "Material": 1}},
              {"type": "MeshPart", "fields": {"Mesh": "Sphere", "Position": [0, -0.3, 0], "Scale": [0.25, 0.25, 0.25], "Material": 1}}]},
            {"name": "Gun", "active": false, "components": [{"type": "MeshPart", "fields": {"Mesh": "Cylinder"}}]},
            {"name": "Visor", "components": [
              {"type": "SkinnedMeshRenderer", "fields": {"Materials": [{"Name": "Glow"}]}},
              {"type": "MeshPart", "fields": {"Mesh": "Box"}}]}]}]}]}
    ]})", "robot.json"));
    EXPECT_EQ(Content::ProblemCount(), 0);
    robot = world.Find("Robot")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(robot, nullptr);
  }
  // The path starts below the robot's node and has to exist, because the result is used unchecked.
  // Inactive nodes are found as well: the gun is reached this way before it is shown.
  GameObject& Node(const char* path) { return robot->transform().Find(path)->gameObject(); }
  World world;
  // Owned by the world above; it stays valid as long as the robot is not destroyed.
  SkinnedMeshRenderer* robot = nullptr;
};

TEST_F(GroupRendererTest, DrawsTheActivePartsOfItsHierarchyButNotAnotherGroupsSubtree) {
  EXPECT_EQ(MaterialNames(*robot), (std::vector<std::string>{"Armour", "Armour", "Joint", "Joint"}))
      << "hips, chest and the arm's two parts; the hidden gun and the visor's own group are left out";
  auto* visor = Node("Hips/Chest/Visor").GetComponent<SkinnedMeshRenderer>();
  EXPECT_EQ(MaterialNames(*visor), (std::vector<std::string>{"Glow"}));
  Node("Hips/Chest/Gun").SetActive(true);
  EXPECT_EQ(MaterialNames(*robot).size(), 5u) << "the gun drawn once shown";
}

TEST_F(GroupRendererTest, OneListDressesTheWholeCharacter) {
  robot->SetMaterials({Named("Gold"), Named("Black")});
  EXPECT_EQ(MaterialNames(*robot), (std::vector<std::string>{"Gold", "Gold", "Black", "Black"}));
  // The arm's parts still ask for index 1, which a list of one does not have, so they fall back to
  // its last entry, like the parts of a mesh renderer.
  robot->SetMaterial(Named("Silver"));
  EXPECT_EQ(MaterialNames(*robot), (std::vector<std::string>{"Silver", "Silver", "Silver", "Silver"}))
      << "one material for a character's every part";
  EXPECT_EQ(robot->MaterialCount(), 1);
}

TEST_F(GroupRendererTest, PartsFollowTheirNodesAndSoDoTheBounds) {
  Transform& arm = Node("Hips/Chest/Arm").transform();
  std::vector<MeshDraw> items;
  robot->CollectDraws(items);
  // Draw 3 is the arm's second part, the sphere. Its height adds up down the hierarchy: hips 1,
  // chest 0.5 and the part's own -0.3 give 1.2.
  EXPECT_TRUE(math::Approximately(Vector3(items[3].model[3]), Vector3(0.5f, 1.2f, 0))) << "the hand below the arm's node";
  // The sphere is 0.25 wide, so it reaches 0.5 + 0.125 = 0.625, further than the arm's capsule at
  // 0.6 or the chest at 0.5.
  EXPECT_NEAR(robot->WorldBounds().max.x, 0.625f, 1e-4f);
  // A quarter turn about z carries the sphere's offset from (0, -0.3) to (0.3, 0). Its centre
  // moves to x = 0.5 + 0.3 = 0.8 at the arm's own height of 1.5, and its edge to 0.925.
  arm.SetLocalRotation(math::Euler(0, 0, 90));  // the arm held out sideways
  // Emptied first, so that draw 3 below cannot be one left from before the turn.
  items.clear();
  robot->CollectDraws(items);
  EXPECT_TRUE(math::Approximately(Vector3(items[3].model[3]), Vector3(0.8f, 1.5f, 0)));
  EXPECT_NEAR(robot->WorldBounds().max.x, 0.925f, 1e-4f) << "the bounds reach the outstretched hand";
  world.Find("Robot")->transform().SetPosition(Vector3(5, 0, 0));
  // The bounds run from the chest's side at -0.5 to the hand at 0.925, so their middle lies about
  // 0.21 from the robot, well within the tolerance.
  EXPECT_NEAR(robot->WorldBounds().Center().x, 5 + 0.1f, 0.3f);
}

// The parts a group renderer draws are found again whenever its subtree changes, and only then.
TEST(MaterialPartsTest, AGroupRendererFollowsEveryChangeOfItsSubtree) {
  World world;
  GameObject* root = world.CreateObject("Robot");
  auto* group = root->AddComponent<SkinnedMeshRenderer>();
  GameObject* arm = world.CreateObject("Arm", root);
  GameObject* hand = world.CreateObject("Hand", arm);
  arm->AddComponent<MeshPart>();
  GameObject* elsewhere = world.CreateObject("Elsewhere");
  // Filled in by the second row and used by the one that destroys the part. The lambdas capture it
  // by reference, so they see the value of the moment they run.
  MeshPart* handPart = nullptr;
  struct Row {
    const char* step;
    std::function<void()> act;
    size_t parts;
  };
  // Each row changes the tree the previous one left, and the counts follow from that. At the end
  // the hand's part is already gone, so destroying the arm takes one more and leaves just the
  // head's. The rows that destroy something also step the world before the parts are counted.
  std::vector<Row> rows = {
      {"one part", [] {}, 1},
      {"a part added below", [&] { handPart = hand->AddComponent<MeshPart>(); }, 2},
      {"a branch deactivated", [&] { hand->SetActive(false); }, 1},
      {"and activated again", [&] { hand->SetActive(true); }, 2},
      {"a branch moved away", [&] { hand->transform().SetParent(&elsewhere->transform()); }, 1},
      {"and back", [&] { hand->transform().SetParent(&arm->transform()); }, 2},
      {"a new child with a part", [&] { world.CreateObject("Head", root)->AddComponent<MeshPart>(); }, 3},
      {"a part destroyed", [&] { world.Destroy(handPart); world.Step(0.02f); }, 2},
      {"a branch destroyed", [&] { world.Destroy(arm); world.Step(0.02f); }, 1},
  };
  for (const Row& row : rows) {
    row.act();
    // Asking for the parts after each change means the group already holds a list when the next
    // change comes, so a change it failed to notice would show as the old count.
    EXPECT_EQ(group->Parts().size(), row.parts) << row.step;
  }
}

}  // namespace

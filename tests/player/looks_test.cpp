// The chosen character's look on all three forms at the handler's first start.
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "tests/player/forms_scene.h"

namespace player_test {
namespace {

std::vector<std::string> MaterialNames(const engine::GameObject& object) {
  std::vector<std::string> names;
  for (const engine::Material& m : object.GetComponent<engine::Renderer>()->GetMaterials()) names.push_back(m.Name);
  return names;
}

using Names = std::vector<std::string>;

TEST_F(FormsScene, ChangetextureDressesEveryFormInTheChosenCharactersMaterials) {
  struct Row {
    int character;
    Names robotBody, robotHead, lizardBody, lizardTail, carBody, carWheels;
  };
  // The robot's renderers take the one material; the lizard's body the whole set of entry 1;
  // a lizard or car renderer with one material the set's first, with several the whole set.
  const Row rows[] = {
      {0, {"Robot 0"}, {"Robot 0"}, {"Lizard 0 scales", "Lizard 0 belly"}, {"Lizard 0 scales"}, {"Car 0 paint"},
       {"Car 0 paint", "Car 0 tyres"}},
      {2, {"Robot 2"}, {"Robot 2"}, {"Lizard 2 scales", "Lizard 2 belly"}, {"Lizard 2 scales"}, {"Car 2 paint"},
       {"Car 2 paint", "Car 2 tyres"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("character " + std::to_string(row.character));
    Load(1, row.character);
    EXPECT_EQ(MaterialNames(Object("Robot").transform().Find("Body")->gameObject()), row.robotBody);
    EXPECT_EQ(MaterialNames(Object("Robot").transform().Find("Head")->gameObject()), row.robotHead);
    EXPECT_EQ(MaterialNames(Object("Lizard").transform().Find("Body")->gameObject()), row.lizardBody);
    EXPECT_EQ(MaterialNames(Object("Tail")), row.lizardTail);
    EXPECT_EQ(MaterialNames(Object("Car").transform().Find("Body")->gameObject()), row.carBody);
    EXPECT_EQ(MaterialNames(Object("Wheels")), row.carWheels);
  }
}

TEST_F(FormsScene, ACharacterWithoutMaterialsLeavesTheLooksAndSaysWhichListIsShort) {
  Load(1, 5);
  EXPECT_EQ(MaterialNames(Object("Tail")), Names{"plain"});
  EXPECT_EQ(MaterialNames(Object("Wheels")), (Names{"a", "b", "c"}));
  EXPECT_TRUE(log.Contains("Changetexture: RobotTexture.MaterialToChange has no entry for character 5 in the inspector !"));
  EXPECT_TRUE(log.Contains("Changetexture: Lizard_And_Car_texture[0].Materials has no entry for character 5 in the inspector !"));
}

}  // namespace
}  // namespace player_test

// Tests that run one after another in one program start from a fresh run: the first leaves
// every piece of the run changed without cleaning up, the second finds them as at program start.
// CTest runs the pair in one process (platform_core.run_between_tests); alone, each passes.
#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "platform/scene/content.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder.h"

using namespace engine;

namespace {

TEST(RunBetweenTests, AFirstTestLeavesTheRunChanged) {
  World world;
  Layers::SetName(20, "Leftover");
  Layers::SetCollide(20, 21, false);
  Content::TemplateFromText(world, "Leftover", R"({"name": "Leftover"})");
  Content::LoadSceneText(world, "not json", "leftover.json");
  Application::Quit();
  DataFolder::SetOverride("/tmp/shiftbot-leftover");
  EXPECT_GT(Content::ProblemCount(), 0);
}

TEST(RunBetweenTests, TheNextStartsClean) {
  World world;
  EXPECT_EQ(Layers::NameToLayer("Leftover"), -1);
  EXPECT_TRUE(Layers::Collide(20, 21));
  EXPECT_EQ(Content::ProblemCount(), 0);
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_NE(DataFolder::Path(), "/tmp/shiftbot-leftover");
  EXPECT_EQ(Content::Template(world, "Leftover"), nullptr);
}

}  // namespace

// The current world is a live one or none, whatever order worlds go in; one reset puts the
// state of a run that lives outside worlds back as at program start.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/core/application.h"
#include "platform/core/run_state.h"
#include "platform/scene/content.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"

using namespace engine;

namespace {

TEST(CurrentWorld, PointsAtALiveWorldOrNullWhateverOrderWorldsAreDestroyed) {
  // Every order of destroying three worlds, the middle one made current first.
  std::array<int, 3> order = {0, 1, 2};
  // next_permutation steps through the orders in ascending sequence and returns false after 2, 1,
  // 0, so starting from the sorted 0, 1, 2 covers all six. An unsorted start would skip the
  // earlier ones.
  do {
    std::array<std::unique_ptr<World>, 3> worlds;
    for (auto& w : worlds) w = std::make_unique<World>();
    worlds[1]->MakeCurrent();
    for (int i : order) {
      // The address is kept only for comparing after the reset, and must not be dereferenced then.
      World* gone = worlds[i].get();
      worlds[i].reset();
      World* current = World::CurrentOrNull();
      EXPECT_NE(current, gone) << "after destroying world " << i;
      // A null current would match an already emptied slot here, so the check below uses this
      // result only for a non-null current. For null it requires all three slots to be empty.
      const bool live = std::any_of(worlds.begin(), worlds.end(), [&](const auto& w) { return w.get() == current; });
      EXPECT_TRUE(current == nullptr ? std::all_of(worlds.begin(), worlds.end(), [](const auto& w) { return !w; }) : live)
          << "after destroying world " << i;
    }
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(CurrentWorld, FallsBackToTheNewestLiveWorld) {
  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  auto c = std::make_unique<World>();
  // Making the oldest world current means its destruction leaves two candidates, b and c, of which
  // the newer must win.
  a->MakeCurrent();
  a.reset();
  EXPECT_EQ(World::CurrentOrNull(), c.get());
  c.reset();
  EXPECT_EQ(World::CurrentOrNull(), b.get());
}

TEST(RunStateReset, PutsEveryPieceOfTheRunBackAsAtProgramStart) {
  World world;
  Layers::SetName(20, "Scratch");
  Layers::SetCollide(20, 21, false);
  Content::TemplateFromText(world, "Scratch", R"({"name": "Scratch"})");
  Content::LoadSceneText(world, "not json", "scratch.json");
  Application::Quit();
  DataFolder::SetOverride("/tmp/shiftbot-scratch");
  Preferences::SetInt("Scratch", 5);  // not saved

  // The world outlives the reset, so the null template below comes from the cleared cache and not
  // from asking a different world.
  RunState::Reset();
  EXPECT_EQ(Layers::NameToLayer("Scratch"), -1);
  EXPECT_TRUE(Layers::Collide(20, 21));
  EXPECT_EQ(Content::ProblemCount(), 0);
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_NE(DataFolder::Path(), "/tmp/shiftbot-scratch");
  EXPECT_FALSE(Preferences::HasKey("Scratch")) << "the preferences are read again from the file";
  EXPECT_EQ(Content::Template(world, "Scratch"), nullptr) << "the template cache forgot the text-made template";
  const std::vector<std::string> names = RunState::Names();
  // Only presence is checked, so further pieces or another order of names still pass.
  for (const char* piece : {"ContentProblemsAndTemplates", "Layers", "Application", "DataFolder", "Preferences"})
    EXPECT_NE(std::ranges::find(names, piece), names.end()) << piece;
}

}  // namespace

// Who answers an animation event, and how an event nothing answers is told: by the content
// check of the file that places the animated object, and when a copy made at run time wakes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/anim_graph_file.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "tests/platform_anim/anim_fixture.h"
#include "tests/support/temp_content.h"

using namespace engine;

namespace {

// A punch that plays over and over: the footstep at a quarter, the hit at half.
const char* kPunchGraph = R"({"layers": [{"name": "Base Layer", "states": [
  {"name": "Punch", "length": 1, "loop": true,
   "events": [{"time": 0.25, "operation": "Foot"}, {"time": 0.5, "operation": "%HIT%", "arg": 200}]}]}]})";

std::string Graph(const std::string& hit) {
  std::string g = kPunchGraph;
  g.replace(g.find("%HIT%"), 5, hit);
  return g;
}

const std::string kAnimator = R"({"type": "Animator", "fields": {"graph": "anim/Punch"}})";
const std::string kListener = R"({"type": "EventListener"})";

struct Row {
  const char* name;
  std::string hit;    // the operation of the graph's second event
  std::string scene;  // the objects of the scene
  std::vector<std::string> problems;  // what the content check tells, in order
  std::vector<std::string> calls;     // what the listener hears in one pass
};

class EventReceivers : public ::testing::TestWithParam<Row> {};

TEST_P(EventReceivers, AreFoundOnTheObjectOrItsParentsAndCheckedWhereTheObjectIsPlaced) {
  const Row& row = GetParam();
  testing_support::TempContent content;
  std::filesystem::create_directories(content.Path() + "/anim");
  content.Write("anim/Punch.json", Graph(row.hit));
  AnimGraphFile::ClearCache();
  animtest::Calls().clear();
  Content::ResetProblemCount();

  World world;
  LogCapture log;
  ASSERT_TRUE(Content::LoadSceneText(world, R"({"objects": [)" + row.scene + "]}", "scenes/Fight.json"));
  EXPECT_EQ(log.Texts(LogLevel::Error), row.problems);
  EXPECT_EQ(Content::ProblemCount(), static_cast<int>(row.problems.size()));

  // Waking the placed object tells nothing the check already told.
  world.Step(0.01f);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), row.problems.size());
  world.Advance(1.0f, 0.05f);
  std::vector<std::string> heard;
  for (const std::string& call : animtest::Calls()) heard.push_back(call.substr(0, call.find('@')));
  EXPECT_EQ(heard, row.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventReceivers,
    ::testing::Values(
        Row{"OnTheAnimatedObject", "Hit", R"({"name": "Robot", "components": [)" + kAnimator + "," + kListener + "]}", {},
            {"Foot", "Hit 200"}},
        Row{"OnTheFormAboveItsModel", "Hit",
            R"({"name": "Lizard", "components": [)" + kListener + R"(], "children": [{"name": "Model", "components": [)" +
                kAnimator + "]}]}",
            {}, {"Foot", "Hit 200"}},
        Row{"NotOnAChild", "Hit",
            R"({"name": "Robot", "components": [)" + kAnimator + R"(], "children": [{"name": "Hand", "components": [)" +
                kListener + "]}]}",
            {"scenes/Fight.json: Robot: Animator: graph anim/Punch: state \"Punch\": the animation event \"Foot\" finds no "
             "component of \"Robot\" or its parents with that operation",
             "scenes/Fight.json: Robot: Animator: graph anim/Punch: state \"Punch\": the animation event \"Hit\" finds no "
             "component of \"Robot\" or its parents with that operation"},
            {}},
        Row{"Misspelled", "Hti", R"({"name": "Robot", "components": [)" + kAnimator + "," + kListener + "]}",
            {"scenes/Fight.json: Robot: Animator: graph anim/Punch: state \"Punch\": the animation event \"Hti\" finds no "
             "component of \"Robot\" or its parents with that operation"},
            {"Foot"}},
        Row{"IgnoredOnPurpose", "Hit",
            R"({"name": "Shown", "components": [{"type": "Animator", "fields": {"graph": "anim/Punch",
                "ignoredEvents": ["Foot", "Hit"]}}]})",
            {}, {}},
        Row{"IgnoredYetAnswered", "Hit",
            R"({"name": "Robot", "components": [{"type": "Animator", "fields": {"graph": "anim/Punch",
                "ignoredEvents": ["Hit"]}}, )" + kListener + "]}",
            {"scenes/Fight.json: Robot: Animator: graph anim/Punch: state \"Punch\": the animation event \"Hit\" is "
             "ignored, yet \"Robot\" answers it"},
            {"Foot"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A model template is completed where it is placed: on its own it tells nothing; a copy made at
// run time tells its file, its place and each event that nothing answers once it first plays,
// after what the code that made it added in the same frame.
TEST(EventReceiversOfCopies, AreToldWhenACopyMadeAtRunTimeFirstPlays) {
  testing_support::TempContent content;
  std::filesystem::create_directories(content.Path() + "/anim");
  content.Write("anim/Punch.json", Graph("Hit"));
  AnimGraphFile::ClearCache();
  Content::ResetProblemCount();
  World world;
  LogCapture log;
  GameObject* model = Content::TemplateFromText(world, "Model", R"({"name": "Model", "components": [)" + kAnimator + "]}");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(Content::ProblemCount(), 0);

  GameObject* stage = world.CreateObject("Stage");
  world.Instantiate(*model, stage)->AddComponent<animtest::EventListener>();
  world.Instantiate(*model, stage)->SetName("Bare");
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
  world.Step(0.01f);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"anim/Punch: Stage/Bare: state \"Punch\": the animation event \"Foot\" finds no "
                                      "component of \"Bare\" or its parents with that operation",
                                      "anim/Punch: Stage/Bare: state \"Punch\": the animation event \"Hit\" finds no "
                                      "component of \"Bare\" or its parents with that operation"}));
}

}  // namespace

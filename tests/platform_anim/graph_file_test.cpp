/*
 * Checks how JSON text becomes an animation graph, and what happens when the text is wrong. One
 * well-formed graph is parsed and inspected field by field, then played by an animator, then
 * written to a temporary folder and loaded by path. Malformed graphs go through the same parser
 * with the log captured, because problems are told as error lines while the usable parts still
 * load; only text that is not a JSON object gives no graph. The behaviour defined first writes to
 * the call list shared with the fixture, which shows that graph fields reach a running state. The
 * loading test changes the global content folder and graph cache, and resets both at its end.
 */
#include <filesystem>
#include <fstream>

#include "platform/anim/anim_graph_file.h"
#include "platform/core/log.h"
#include "platform/storage/resources.h"
#include "tests/platform_anim/anim_fixture.h"
#include "tests/support/hostile_json.h"

using namespace engine;
using animtest::AnimTest;

namespace {

// A state behaviour with a field, as graph files name them.
class AttackWindow : public StateBehaviour {
  ENGINE_RECORD(AttackWindow)
 public:
  // The default differs from the 30 that the robot graph gives, so the number in the recorded call
  // tells whether the file's value was applied.
  float DamageAmount = 20;
  // Records the state's name and the damage as a whole number, for example "open Punch 30", in the
  // same list as the animation events, so their order can be compared.
  void OnStateEnter(Animator&, const AnimStateInfo& s, int) override {
    animtest::Calls().push_back("open " + s.name + " " + std::to_string(static_cast<int>(DamageAmount)));
  }
  // Ties the field name used in graph files to the member. A name not described here, such as
  // "Damage", is reported as an unknown field.
  static void Describe(TypeBuilder<AttackWindow>& t) { t.Field("DamageAmount", &AttackWindow::DamageAmount); }
};
// Graph files name the behaviour by this type name; a name without a registered type is reported
// and its entry dropped.
ENGINE_STATE_BEHAVIOUR(AttackWindow);

// Event times are fractions of the state's length: Hit at 0.5 of a 0.5 s punch comes 0.25 s after
// the state is entered. Grounded is second in the list, so starting there depends on the entry
// name and not on the order of the states.
const char* kRobot = R"({
  "parameters": [{"name": "Forward", "type": "float", "default": 0.5},
                 {"name": "OnGround", "type": "bool", "default": true},
                 {"name": "AttackNumber", "type": "int", "default": 0},
                 {"name": "Punch", "type": "trigger"}],
  "layers": [{"name": "Base Layer", "entry": "Grounded", "ikPass": true,
    "states": [{"name": "Airborne", "length": 0.5, "loop": true},
               {"name": "Grounded", "length": 1, "loop": true, "rootVelocity": [0, 0, 1.5],
                "events": [{"time": 0.25, "operation": "Foot"}]},
               {"name": "Punch", "length": 0.5,
                "events": [{"time": 0.5, "operation": "Hit", "arg": 200}],
                "behaviours": [{"type": "AttackWindow", "fields": {"DamageAmount": 30}}]}],
    "transitions": [{"from": "Any State", "to": "Punch", "conditions": [{"parameter": "Punch"}]},
                    {"from": "Punch", "to": "Grounded", "exitTime": 1, "duration": 0.1},
                    {"from": "Grounded", "to": "Airborne", "duration": 0.1,
                     "conditions": [{"parameter": "OnGround", "mode": "ifNot"}]}]}]})";

TEST(AnimGraphFile, ReadsEveryPartOfAGraph) {
  LogCapture log;
  auto g = AnimGraphFile::Parse(kRobot, "Robot");
  ASSERT_TRUE(g);
  // The streamed text is evaluated only when the expectation fails, so the first log line is not
  // read from an empty list.
  EXPECT_TRUE(log.Entries().empty()) << log.Texts()[0];
  ASSERT_EQ(g->parameters.size(), 4u);
  EXPECT_EQ(g->parameters[0].defaultValue, 0.5f);
  EXPECT_EQ(g->parameters[1].type, AnimParameterType::Bool);
  EXPECT_EQ(g->parameters[3].type, AnimParameterType::Trigger);
  ASSERT_EQ(g->layers.size(), 1u);
  const AnimLayer& base = g->layers[0];
  EXPECT_TRUE(base.ikPass);
  EXPECT_EQ(base.EntryIndex(), 1);
  const AnimState& grounded = base.states[1];
  EXPECT_EQ(grounded.rootVelocity, Vector3(0, 0, 1.5f));
  ASSERT_EQ(grounded.events.size(), 1u);
  EXPECT_EQ(grounded.events[0].operation, "Foot");
  // Transitions are stored with the state they leave, so Grounded holds just the one to Airborne,
  // although it is third in the file's list. The one from "Any State" belongs to the layer
  // instead.
  ASSERT_EQ(grounded.transitions.size(), 1u);
  EXPECT_EQ(grounded.transitions[0].conditions[0].mode, ConditionMode::IfNot);
  // The flag tells whether the file gave an exitTime at all; this transition depends on its
  // condition alone.
  EXPECT_FALSE(grounded.transitions[0].hasExitTime);
  ASSERT_EQ(base.anyState.size(), 1u);
  const AnimState& punch = base.states[2];
  EXPECT_TRUE(punch.transitions[0].hasExitTime);
  EXPECT_EQ(punch.events[0].arg, Arg(200));
  EXPECT_EQ(punch.behaviours[0].type, "AttackWindow");
}

TEST_F(AnimTest, AGraphFromAFilePlays) {
  Play(std::const_pointer_cast<AnimGraph>(AnimGraphFile::Parse(kRobot, "Robot")));
  EXPECT_EQ(Current(), "Grounded");
  EXPECT_EQ(animator->GetFloat("Forward"), 0.5f);
  world.Step(0.25f);
  animator->SetTrigger("Punch");
  world.Step(0.25f);
  world.Step(0.25f);
  // The first step reaches a quarter of the 1 s Grounded clip and raises Foot. The second takes
  // the trigger's transition, which has no duration, and enters Punch. The third brings Punch to
  // 0.25 s, half its length, and raises Hit.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Foot@0.25", "open Punch 30", "Hit 200"}));
}

TEST(AnimGraphFile, ProblemsAreReportedAndTheRestLoads) {
  const char* bad = R"({
    "parameters": [{"name": "Speed", "type": "double"}, {"name": "Jump", "type": "trigger"},
                   {"name": "Jump", "type": "bool"}],
    "layers": [{"name": "Base", "entry": "Run",
      "states": [{"name": "Idle", "length": 0}, {"name": "Walk", "events": [{"time": 1.5, "operation": "Foot"}],
                  "behaviours": [{"type": "NoSuchBehaviour"}, {"type": "AttackWindow", "fields": {"Damage": 1}}]}],
      "transitions": [{"from": "Idle", "to": "Fly", "conditions": [{"parameter": "Jump"}]},
                      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed"}]},
                      {"from": "Idle", "to": "Walk"},
                      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Jump", "mode": "sometimes"}]},
                      {"from": "Walk", "to": "Idle", "exitTime": 0.9}]}]})";
  LogCapture log;
  auto g = AnimGraphFile::Parse(bad, "Bad");
  ASSERT_TRUE(g);
  // The order is part of the expectation: parameters, then states, then the layer's entry, then
  // its transitions. One problem can lead to another: Speed is refused for its type, so the
  // transition that tests it finds no such parameter. Indices count positions in the file's list,
  // including the entries that are dropped.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "Animation graph Bad: parameter Speed: type \"double\" is not float, int, bool or trigger",
                "Animation graph Bad: parameter Jump: is declared twice",
                "Animation graph Bad: state Idle: length must be above 0",
                "Animation graph Bad: state Walk events[0]: time 1.500000 is outside 0..1",
                "Animation graph Bad: state Walk behaviours[0]: no state behaviour type NoSuchBehaviour",
                "Animation graph Bad: state Walk behaviours[1]: Damage: unknown field of AttackWindow",
                "Animation graph Bad: layer Base: entry state Run does not exist; the first state is the entry",
                "Animation graph Bad: layer Base transitions[0]: no state Fly",
                "Animation graph Bad: layer Base transitions[1]: no parameter Speed",
                "Animation graph Bad: layer Base transitions[2]: has neither conditions nor an exit time",
                "Animation graph Bad: layer Base transitions[3]: condition mode \"sometimes\" is unknown",
            }));
  const AnimLayer& base = g->layers[0];
  // Only one Jump is left, since Speed and the second Jump were refused.
  EXPECT_EQ(g->parameters.size(), 1u);
  // The refused length of 0 is replaced by 1, while the event at time 1.5 is dropped rather than
  // moved into range.
  EXPECT_EQ(base.states[0].length, 1.0f);
  EXPECT_TRUE(base.states[1].events.empty());
  EXPECT_EQ(base.states[1].behaviours.size(), 1u) << "a behaviour with a bad field still loads";
  EXPECT_EQ(base.states[1].transitions.size(), 1u);
  // All four transitions from Idle are dropped, each for its own reason; the one from Walk stays.
  EXPECT_TRUE(base.states[0].transitions.empty());

  // Valid JSON, but a list at the top level gives no graph.
  EXPECT_FALSE(AnimGraphFile::Parse("[1, 2]", "List"));
}

// A layer's text of the wrong type is a problem of that layer; the rest of the graph loads.
TEST(AnimGraphFile, ALayerMemberOfTheWrongTypeIsReported) {
  LogCapture log;
  auto g = AnimGraphFile::Parse(R"({"layers": [{"name": [1], "entry": 2, "states": {"name": "Idle"}},
                                               {"name": "Arms", "states": [{"name": "Idle"}]}]})",
                                "Typed");
  ASSERT_TRUE(g);
  // A layer without a usable name is called by its index, "Layer 0", in the later messages. States
  // of the wrong type count as none, hence two lines for one mistake.
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{
                                            "Animation graph Typed: layers[0]: name [1] is not a text",
                                            "Animation graph Typed: layer Layer 0: states is not a list",
                                            "Animation graph Typed: layer Layer 0: has no states",
                                            "Animation graph Typed: layer Layer 0: entry is not the name of a state",
                                        }));
  // The faulty layer keeps its place, so Arms is still at index 1.
  ASSERT_EQ(g->layers.size(), 2u);
  EXPECT_EQ(g->layers[1].name, "Arms");
}

TEST(AnimGraphFile, HostileTextsAreRefusedWithTheirPlace) {
  for (const auto& row : testing_support::HostileJsonTexts()) {
    SCOPED_TRACE(row.name);
    // A new capture for each row, so the first error read below belongs to that row's text.
    LogCapture log;
    auto graph = AnimGraphFile::Parse(row.text, "Hostile");
    ASSERT_FALSE(log.Texts(LogLevel::Error).empty());
    const std::string error = log.Texts(LogLevel::Error)[0];
    switch (row.reads) {
      case testing_support::Reads::Problem:
        EXPECT_FALSE(graph);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the line number and the details open.
        EXPECT_EQ(error.rfind("Animation graph Hostile is not valid JSON: line ", 0), 0u) << error;
        break;
      case testing_support::Reads::OtherValue:
        EXPECT_FALSE(graph);
        EXPECT_EQ(error, "Animation graph Hostile is not a JSON object");
        break;
      case testing_support::Reads::Object:  // an object without layers
        // Other problems may be told before this one, so the last error is compared, not the
        // first.
        EXPECT_EQ(log.Texts(LogLevel::Error).back(), "Animation graph Hostile: layers: the graph has no layers");
        break;
    }
  }
}

TEST(AnimGraphFile, LoadsFromTheContentFolderOnceAndAnimatorsNameIt) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("shiftbot_anim_" + std::to_string(::getpid()));
  fs::create_directories(dir / "anim");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // first load.
  std::ofstream(dir / "anim" / "Robot.json") << kRobot;
  Resources::SetContentFolder(dir.string());
  // Graphs cached by earlier tests must not answer for the files of this folder.
  AnimGraphFile::ClearCache();

  auto first = AnimGraphFile::Load("anim/Robot");
  ASSERT_TRUE(first);
  EXPECT_EQ(AnimGraphFile::Load("anim/Robot.json"), AnimGraphFile::Load("anim/Robot.json"));
  // Shared pointers compare by address: the second load must return the very same graph, not an
  // equal one parsed again.
  EXPECT_EQ(first, AnimGraphFile::Load("anim/Robot"));
  {
    LogCapture log;
    EXPECT_FALSE(AnimGraphFile::Load("anim/Lizard"));
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Animation graph anim/Lizard not found"}));
  }
  // The content field of the component names the file.
  World world;
  GameObject* robot = world.CreateObject("Robot");
  // The object is inactive while the animator is added and its path set, so the file is already
  // named when the object is activated. The entry state is then read without a world step.
  robot->SetActive(false);
  auto* a = robot->AddComponent<Animator>();
  a->graph.path = "anim/Robot";
  robot->SetActive(true);
  EXPECT_EQ(a->GetCurrentStateInfo(0).name, "Grounded");

  // The folder and the cache outlive this test, so both are reset before the files are deleted.
  Resources::SetContentFolder("");
  AnimGraphFile::ClearCache();
  fs::remove_all(dir);
}

}  // namespace

// Scenario scripts: what a script file may hold, and how a bad one is refused before it runs.
#include "platform/scene/script_player.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "tests/support/hostile_json.h"

namespace engine {
namespace {

// Like every scene controller, it sets the time scale to 1 when it starts.
class SceneStart : public Behaviour {
  ENGINE_TYPE(SceneStart, Behaviour)
 public:
  // Add adds to this, so a test can tell from the total how often a scripted call arrived and with
  // which number.
  int Count = 0;
  void Start() override { Time::SetTimeScale(1); }
  void Add(int by) { Count += by; }
  // Registering Add under its name is what lets a "call" action with "operation": "Add" reach it;
  // its int parameter decides which numbers that call takes.
  static void Describe(TypeBuilder<SceneStart>& t) { t.Operation("Add", &SceneStart::Add); }
};
ENGINE_REGISTER(SceneStart);

// Each bad action is named by its index and field when the script is loaded, and the script
// is refused whole: nothing of it runs.
TEST(ScriptPlayer, BadActionsAreRefusedWhenTheScriptLoads) {
  // One bad action as JSON text, and the end of the error it must give; the part in front, with
  // the script's name and the action's index, is the same for each row and is added at the
  // comparison.
  struct Row {
    const char* action;
    const char* error;
  };
  // The two large numbers fail for different reasons: 1e300 is far beyond a float or any integer
  // type, while 9223372036854775808 is 2^63, just one more than a signed 64-bit integer can hold.
  const Row rows[] = {
      {R"({"frame": 1, "do": 5})", "\"do\" must be the text of an action kind"},
      {R"({"frame": 1, "do": "fly"})", "unknown action \"fly\""},
      {R"({"do": "log", "text": "x"})", "needs one of \"frame\" and \"time\""},
      {R"({"frame": 1, "time": 2, "do": "log"})", "needs one of \"frame\" and \"time\""},
      {R"({"frame": -1, "do": "log"})", "\"frame\" must be a whole frame number from 0"},
      {R"({"frame": 1.5, "do": "log"})", "\"frame\" must be a whole frame number from 0"},
      {R"({"time": "soon", "do": "log"})", "\"time\" must be a number of seconds from 0"},
      {R"({"frame": 1, "do": "call", "path": 5, "operation": "Add"})", "\"path\" must be a text"},
      {R"({"frame": 1, "do": "call", "path": "A", "operation": []})", "\"operation\" must be a text"},
      {R"({"frame": 1, "do": "call", "path": "A"})", "\"operation\" is missing"},
      {R"({"frame": 1, "do": "call", "path": "A", "operation": "Add", "arg": 1e300})",
       "\"arg\" must be nothing, true or false, a number within range, a text or {\"object\": path}"},
      {R"({"frame": 1, "do": "call", "path": "A", "operation": "Add", "arg": 9223372036854775808})",
       "\"arg\" must be nothing, true or false, a number within range, a text or {\"object\": path}"},
      {R"({"frame": 1, "do": "call", "path": "A", "operation": "Add", "arg": [1]})",
       "\"arg\" must be nothing, true or false, a number within range, a text or {\"object\": path}"},
      {R"({"frame": 1, "do": "message", "path": "A", "name": 7})", "\"name\" must be a text"},
      {R"({"frame": 1, "do": "message", "path": "A", "name": "Hit", "required": "yes"})",
       "\"required\" must be true or false"},
      {R"({"frame": 1, "do": "timeScale", "value": "fast"})", "\"value\" must be a number within the range of a float"},
      {R"({"frame": 1, "do": "setActive", "path": "A", "value": "no"})", "\"value\" must be true or false"},
      {R"({"frame": 1, "do": "log", "text": 5})", "\"text\" must be a text"},
      {R"({"frame": 1, "do": "loadScene", "scene": 5})", "\"scene\" must be a text"},
      {R"({"frame": 1, "do": "press", "button": 3})", "\"button\" must be a text"},
      {R"({"frame": 1, "do": "axis", "axis": "Horizontal", "value": true})",
       "\"value\" must be a number within the range of a float"},
      {R"({"frame": 1, "do": "inspect", "path": "A", "field": {}})", "\"field\" must be a text"},
      {R"(["log"])", "an action is an object {\"do\": ..., \"frame\" or \"time\": ...}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.action);
    World world;
    ScriptPlayer& script = world.AddSystem<ScriptPlayer>();
    // The capture has to exist before LoadText, because the refusal is logged during the load and
    // not when the world steps.
    LogCapture log;
    // A valid action for frame 0 goes in front of the bad one. That gives the bad one index 1, as
    // the expected message says, and provides something that would visibly run if only the bad
    // action were dropped.
    EXPECT_FALSE(script.LoadText(std::string(R"([{"frame": 0, "do": "log", "text": "first"}, )") + row.action + "]",
                                 "s.json"));
    // The whole list is compared, so a second error for the same action would fail the row too.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{std::string("Script s.json: action 1: ") + row.error});
    EXPECT_TRUE(script.Finished()) << "nothing of a refused script is left to run";
    // This step would reach the action of frame 0 and log "first" if any of the refused script had
    // been kept.
    world.Step(1.0f / 60);
    EXPECT_FALSE(log.Contains("first"));
  }
}

// Actions due at frames 0 and 1 run after the behaviours of that frame have started: the time
// scale a script sets is not undone by a scene controller's start.
TEST(ScriptPlayer, EarlyActionsMeetAStartedScene) {
  for (int frame : {0, 1}) {
    SCOPED_TRACE(frame);
    World world;
    ScriptPlayer& script = world.AddSystem<ScriptPlayer>();
    // The raw strings are split around the frame number, so both actions fall due in the same
    // frame: first the time scale of 0, then the call that adds 2.
    ASSERT_TRUE(script.LoadText(R"([{"frame": )" + std::to_string(frame) +
                                    R"(, "do": "timeScale", "value": 0},
        {"frame": )" + std::to_string(frame) + R"(, "do": "call", "path": "Controller", "operation": "Add", "arg": 2}])",
                                "s.json"));
    // The controller is created after the script has loaded, so the load succeeds although nothing
    // named "Controller" exists yet; the path has to lead to an object only when the call runs.
    SceneStart* controller = world.CreateObject("Controller")->AddComponent<SceneStart>();
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    // Start sets the scale to 1. Reading 0 here means the script's action came after it; in the
    // other order the scale would be back at 1.
    EXPECT_EQ(world.clock().TimeScale(), 0.0f);
    // With three steps behind it, a total of 2 shows that the call ran exactly once; a repeat
    // would have made it 4, and a call that found no controller would have left 0.
    EXPECT_EQ(controller->Count, 2);
  }
}

// A time scale beyond 0..100 is clamped by the clock; the script is warned of when it loads,
// and still plays.
TEST(ScriptPlayer, ATimeScaleOutsideTheClocksRangeIsWarnedOfAndClamped) {
  World world;
  ScriptPlayer& script = world.AddSystem<ScriptPlayer>();
  LogCapture log;
  // The third action holds the upper bound itself: 100 is within the range and must give no
  // warning. Its frame 4 is not reached, as the test takes only three steps.
  ASSERT_TRUE(script.LoadText(R"([{"frame": 1, "do": "timeScale", "value": 250},
      {"frame": 3, "do": "timeScale", "value": -0.5}, {"frame": 4, "do": "timeScale", "value": 100}])", "s.json"));
  // Checked before the first step, so both warnings come from loading alone, in the order of the
  // actions.
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Script s.json: action 0: the time scale 250 is outside 0..100; clamped to 100",
                                      "Script s.json: action 1: the time scale -0.5 is outside 0..100; clamped to 0"}));
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  // Two steps have carried out the action of frame 1: 250 became 100. The next step reaches frame
  // 3, where -0.5 becomes 0.
  EXPECT_EQ(world.clock().TimeScale(), 100.0f);
  world.Step(1.0f / 60);
  EXPECT_EQ(world.clock().TimeScale(), 0.0f);
}

// An int operation refuses a number it cannot hold instead of converting it.
TEST(ScriptPlayer, AnIntOperationRefusesANumberBeyondItsRange) {
  World world;
  ScriptPlayer& script = world.AddSystem<ScriptPlayer>();
  // Both numbers pass the load, since the check there does not know which type the operation
  // takes. At the call, 3e9 is above the largest 32-bit int, 2147483647, and is refused; -2.5 fits
  // and loses its fraction.
  ASSERT_TRUE(script.LoadText(R"([{"frame": 1, "do": "call", "path": "A", "operation": "Add", "arg": 3e9},
      {"frame": 1, "do": "call", "path": "A", "operation": "Add", "arg": -2.5}])", "s.json"));
  SceneStart* a = world.CreateObject("A")->AddComponent<SceneStart>();
  LogCapture log;
  for (int i = 0; i < 2; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"SceneStart.Add takes an int, not 3e+09"});
  // The refused call added nothing and did not stop the action after it: 0 + (-2) = -2.
  EXPECT_EQ(a->Count, -2);
}

// Feeds each text of the shared list to a fresh world and expects one of two errors: a text that
// cannot be parsed is reported with a line, and one that parses but is not a list is reported as
// such.
TEST(ScriptPlayer, HostileTextsAreRefusedWithTheirPlace) {
  for (const auto& row : testing_support::HostileJsonTexts()) {
    SCOPED_TRACE(row.name);
    World world;
    ScriptPlayer& script = world.AddSystem<ScriptPlayer>();
    LogCapture log;
    const bool loaded = script.LoadText(row.text, "s.json");
    if (row.text == "[]") {  // an empty list of actions is a script that does nothing
      EXPECT_TRUE(loaded);
      continue;
    }
    EXPECT_FALSE(loaded);
    // This must stop the test when it fails, because the next line reads element 0.
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    const std::string error = log.Texts(LogLevel::Error)[0];
    // A result of 0 from rfind with start position 0 means the error begins with this prefix; the
    // line number and reason after it differ from text to text and are left open.
    if (row.reads == testing_support::Reads::Problem)
      EXPECT_EQ(error.rfind("Script s.json is not valid JSON: line ", 0), 0u) << error;
    else
      EXPECT_EQ(error, "Script s.json is not a JSON list of actions");
  }
}

}  // namespace
}  // namespace engine

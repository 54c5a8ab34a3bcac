/*
 * Checks the table that ties named controls to keys, controller buttons and axes, from its JSON
 * text to what game code reads. ParseInputBindings turns a table into bindings, Rebind changes
 * them under the rules on reserved and shared keys, and the player's file stores just the
 * differences from the defaults. An InputSystem is then given the bindings and stepped with its
 * world, so that key presses show up as buttons and axes. Problems are expected as exact log
 * warnings, with the rest of the table still usable.
 */
#include "platform/input/input_bindings.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/scene/world.h"
#include "platform/storage/data_folder.h"
#include "tests/platform_storage/temp_folder.h"

using namespace engine;

namespace {

// A small table: two buttons, one axis direction, a fixed arrow pair and a reserved key.
const char* const kTable = R"({
  "controls": [
    {"name": "Forward", "axes": ["Vertical"], "direction": 1, "key": "W"},
    {"name": "Jump", "key": "Space", "pad": "JoystickButton0"},
    {"name": "Kick", "key": "G", "pad": "JoystickButton3"},
    {"name": "Car Form", "key": "Alpha3"}
  ],
  "axes": [{"axes": ["Vertical"], "positive": "UpArrow", "negative": "DownArrow"},
           {"axes": ["Mouse X"], "device": "Mouse X"}],
  "reserved": ["Escape"]
})";

InputBindings Table() {
  LogCapture log;
  InputBindings b = ParseInputBindings(kTable, "table");
  // A warning here would mean that the table itself is at fault, and the tests built on it would
  // mislead.
  EXPECT_TRUE(log.Texts().empty());
  return b;
}

class BindingsFileTest : public ::testing::Test {
 protected:
  // The folder member is already built when this body runs, so its path is valid. The override
  // applies to the whole process, which is why the destructor has to take it back.
  BindingsFileTest() { DataFolder::SetOverride(folder.Path()); }
  ~BindingsFileTest() override { DataFolder::SetOverride(""); }
  storage_test::TempFolder folder;
  LogCapture log;
};

TEST(InputBindings, TheGameTableReadsCleanAndFeedsTheNamesGameCodeReads) {
  LogCapture log;
  const InputBindings& game = DefaultInputBindings();
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Texts().empty()) << log.Texts().front();
  InputMap map = game.ToMap();
  for (const char* axis : {"Horizontal", "Vertical", "Joystick Move X", "Joystick Move Y", "Mouse X", "Mouse Y",
                           "Mouse ScrollWheel"})
    EXPECT_TRUE(map.HasAxis(axis)) << axis;
  for (const char* button : {"Jump", "Sprint", "Zoom", "Fire", "Punch", "Kick", "Robot Form", "Lizard Form", "Car Form"})
    EXPECT_TRUE(map.HasButton(button)) << button;
  EXPECT_TRUE(game.IsReserved(KeyCode::Escape));
  EXPECT_TRUE(game.IsReserved(KeyCode::UpArrow)) << "the arrows move the robot and the menus' focus";
}

// Each bad item is reported in its place and left out; the rest of the table stays.
TEST(InputBindings, ProblemsInTheTableAreReportedAndLeftOut) {
  struct Case {
    const char* what;
    const char* table;
    const char* warning;
    // How many controls remain. "Left out" removes the control, while "left unbound" keeps it
    // without its key: two controls that both want G still count as 2, but a control with an
    // unknown key is not counted.
    size_t controls;
  } cases[] = {
      {"not JSON", "{", "Input table \"t\": not valid JSON (line 1, column 2: syntax error while parsing object key - unexpected end of input; expected "
                        "string literal); no desktop controls", 0},
      {"unknown key", R"({"controls": [{"name": "Jump", "key": "Hyper"}, {"name": "Kick", "key": "G"}]})",
       "Input table \"t\": controls[0] (Jump) \"key\": unknown key \"Hyper\"; left out", 1},
      {"pad in the key slot", R"({"controls": [{"name": "Jump", "key": "JoystickButton0"}]})",
       "Input table \"t\": controls[0] (Jump): JoystickButton0 is a controller button, not a key; left out", 0},
      {"twice the same key", R"({"controls": [{"name": "Jump", "key": "G"}, {"name": "Kick", "key": "G"}]})",
       "Input table \"t\": control \"Kick\": G is already on \"Jump\"; left unbound", 2},
      {"reserved key", R"({"controls": [{"name": "Jump", "key": "Escape"}], "reserved": ["Escape"]})",
       "Input table \"t\": control \"Jump\": Escape is reserved; left unbound", 1},
      {"name twice", R"({"controls": [{"name": "Jump"}, {"name": "Jump"}]})",
       "Input table \"t\": controls[1]: control \"Jump\" is already defined; left out", 1},
      {"bad direction", R"({"controls": [{"name": "Up", "axes": ["Vertical"], "direction": 2}]})",
       "Input table \"t\": controls[0] (Up): \"direction\" must be 1 or -1; left out", 0},
      {"axis row without a source", R"({"axes": [{"axes": ["Mouse X"]}]})",
       "Input table \"t\": axes[0] needs either keys (\"positive\", \"negative\") or a \"device\"; left out", 0},
  };
  for (const Case& c : cases) {
    LogCapture log;
    InputBindings b = ParseInputBindings(c.table, "t");
    // The list must match as a whole, so one mistake may not set off further warnings.
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{c.warning}) << c.what;
    EXPECT_EQ(b.controls.size(), c.controls) << c.what;
  }
}

TEST(InputBindings, ARebindTakenByAnotherControlSwapsTheTwo) {
  InputBindings b = Table();
  // Jump has Space and Kick has G in the small table. Taking G for Jump hands Space to Kick, so
  // neither control ends up without a key.
  Rebinding r = b.Rebind("Jump", KeyCode::G);
  EXPECT_TRUE(r.done);
  EXPECT_EQ(r.swappedWith, "Kick");
  EXPECT_EQ(b.Find("Jump")->key, KeyCode::G);
  EXPECT_EQ(b.Find("Kick")->key, KeyCode::Space);
  EXPECT_EQ(b.Find("Jump")->pad, KeyCode::JoystickButton0) << "a key leaves the controller button alone";

  // The slot follows from the kind of code given: a controller button goes to the pad slot and
  // leaves Car Form's key alone.
  r = b.Rebind("Car Form", KeyCode::JoystickButton3);
  EXPECT_EQ(r.swappedWith, "Kick");
  EXPECT_EQ(b.Find("Car Form")->pad, KeyCode::JoystickButton3);
  EXPECT_EQ(b.Find("Kick")->pad, KeyCode::None) << "Car Form had no button to give";

  // Three grounds for refusal: Escape is in the reserved list, UpArrow belongs to the fixed arrow
  // pair, and None is no key at all.
  for (KeyCode refused : {KeyCode::Escape, KeyCode::UpArrow, KeyCode::None}) {
    // A copy taken before the attempt, to show that a refused rebind changes nothing.
    InputBindings before = b;
    EXPECT_FALSE(b.Rebind("Jump", refused).done) << EnumName(refused);
    EXPECT_EQ(b.Find("Jump")->key, before.Find("Jump")->key);
  }
  EXPECT_EQ(b.Rebind("Dance", KeyCode::J).problem, "there is no control \"Dance\"");
}

TEST_F(BindingsFileTest, ARebindGoesThroughThePlayersFileIntoTheNextRun) {
  World world;
  world.MakeCurrent();
  InputSystem& input = InputSystem::Of(world);
  input.SetBindings(DefaultInputBindings());
  // A copy: the input system keeps the defaults while this one is changed, so J can reach it only
  // through the saved file.
  InputBindings mine = input.Bindings();
  ASSERT_TRUE(mine.Rebind("Jump", KeyCode::J).done);
  ASSERT_TRUE(SavePlayerBindings(mine));
  EXPECT_EQ(folder.Read("controls.json"), "{\n  \"Jump\": {\n    \"key\": \"J\"\n  }\n}\n")
      << "only what differs from the defaults";

  // The next run: defaults, then the player's file; J jumps, Space no longer does.
  input.LoadPlayerBindings();
  EXPECT_EQ(input.Bindings().Find("Jump")->key, KeyCode::J);
  // Space was the default key for Jump; pressing it first shows that the file replaces the key
  // rather than adding a second one.
  input.PressKey(KeyCode::Space);
  world.Step(0.02f);
  EXPECT_FALSE(TouchControls::GetButtonDown("Jump"));
  input.PressKey(KeyCode::J);
  world.Step(0.02f);
  EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
  EXPECT_TRUE(TouchControls::GetButton("Jump")) << "the pad button still jumps too once pressed";

  // Back to the defaults: the file goes.
  ASSERT_TRUE(SavePlayerBindings(DefaultInputBindings()));
  // With no difference from the defaults there is nothing to store, so saving removes the file
  // instead of writing an empty one.
  EXPECT_FALSE(DataFolder::Exists(PlayerBindingsPath()));
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

// A broken or edited file: what can be used is, the rest is reported and the defaults stay.
TEST_F(BindingsFileTest, ABrokenPlayersFileIsReportedAndTheDefaultsStayUsable) {
  struct Case {
    const char* what;
    const char* file;
    // Only the end of each warning; the loop puts the start with the file's path in front, as that
    // path differs from run to run.
    std::vector<std::string> warnings;
    // The key Jump must have after loading: Space, the default, wherever the file's own entry
    // cannot be used.
    KeyCode jump;
  } cases[] = {
      {"truncated", "{\"Jump\": {\"key\": ", {" is corrupt (line 1, column 18: syntax error while parsing value - unexpected end of input; expected "
                                              "'[', '{', or a literal); the default controls are used"},
       KeyCode::Space},
      {"a list", "[]", {" is not a JSON object; the default controls are used"}, KeyCode::Space},
      {": unknown control and key",
       R"({"Dance": {"key": "J"}, "Jump": {"key": "Hyper"}, "Kick": {"key": "H"}})",
       {": unknown control \"Dance\" ignored", ": \"Jump\": unknown key \"Hyper\" ignored"}, KeyCode::Space},
      {"reserved and wrong slot", R"({"Jump": {"key": "Escape", "pad": "K"}, "Kick": {"wheel": 1}})",
       {": \"Jump\": Escape is reserved; ignored", ": \"Jump\": K does not go in \"pad\"; ignored",
        ": \"Kick\": unknown field \"wheel\" ignored"},
       KeyCode::Space},
      {"a swap kept whole", R"({"Jump": {"key": "G"}, "Kick": {"key": "Space"}})", {}, KeyCode::G},
  };
  // The last case exchanges the keys of Jump and Kick. Taken one entry at a time, G would still be
  // on Kick when Jump asks for it, so the file has to be judged as a whole for this to pass
  // without a warning.
  for (const Case& c : cases) {
    folder.Write("controls.json", c.file);
    // The capture belongs to the fixture and lives through all the cases, so the warnings of the
    // case before must go.
    log.Clear();
    InputBindings b = LoadPlayerBindings();
    std::vector<std::string> expected;
    for (const std::string& w : c.warnings) expected.push_back("Controls file \"" + PlayerBindingsPath() + "\"" + w);
    EXPECT_EQ(log.Texts(LogLevel::Warning), expected) << c.what;
    EXPECT_EQ(b.Find("Jump")->key, c.jump) << c.what;
    // Forward is in none of the files, so it shows that untouched controls keep their defaults.
    EXPECT_EQ(b.Find("Forward")->key, KeyCode::W) << c.what;
    // An equal number of buttons means that no control was lost to a bad entry.
    EXPECT_EQ(b.ToMap().buttons.size(), DefaultInputBindings().ToMap().buttons.size()) << c.what;
  }
}

TEST(InputBindings, LookSensitivityAndInversionScaleTheMouseAxes) {
  World world;
  world.MakeCurrent();
  InputSystem& input = InputSystem::Of(world);
  input.SetBindings(Table());
  // A sensitivity of 2.5 with the first of the two inversions on: a movement of 0.2 becomes 0.2 *
  // 2.5 = 0.5, then -0.5.
  input.SetLookSettings({2.5f, true, false});
  input.AddAxisDelta("Mouse X", 0.2f);
  input.PressKey(KeyCode::W);
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -0.5f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), -0.5f);
  // W gives the full 1 of its direction, neither scaled to 2.5 nor turned round.
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f) << "movement is not a look axis";
}

}  // namespace

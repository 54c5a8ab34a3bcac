/*
 * Feeds JSON text to the Content loader and checks what comes out: the objects and field values in
 * a World, the exact error texts in the log, and the problem count. The small types at the top
 * describe their fields and operations by name, and the scene texts refer to them by those names.
 * A typical test loads a scene, finds objects by path and reads their components. Project tests
 * write project.json first and then call LoadProject. Layers and the problem count are static
 * state shared between tests, so the fixture resets both, and loops that count problems reset the
 * count again before each load.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/scene/call_list.h"
#include "platform/scene/content.h"
#include "platform/scene/layers.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "tests/support/hostile_json.h"
#include "tests/support/temp_content.h"

using namespace engine;

namespace contenttest {

// The strings are what content writes for a value, so they must stay in the order of the
// enumerators: "Dead" has to load as Mood::Dead. A text outside the list, such as "Sleepy", is
// reported as an unknown value.
enum class Mood { Calm, Angry, Dead };
ENGINE_ENUM_NAMES(Mood, "Calm", "Angry", "Dead")

struct Reward {
  // A plain record rather than a Behaviour, so it has no ENGINE_REGISTER. Content reaches it
  // through a field that holds it, here the list in Stage.
  ENGINE_RECORD(Reward)
  int Amount = 0;
  Mood When = Mood::Calm;
  static void Describe(TypeBuilder<Reward>& t) {
    t.Field("Amount", &Reward::Amount);
    t.Field("When", &Reward::When);
  }
};

// Puts an object reference and a list of records inside a record. References must therefore be
// resolved at depth, and an error must spell out the whole route, as in "Everything.Level.Root".
struct Stage {
  ENGINE_RECORD(Stage)
  Ref<GameObject> Root;
  std::vector<Reward> Rewards;
  static void Describe(TypeBuilder<Stage>& t) {
    t.Field("Root", &Stage::Root);
    t.Field("Rewards", &Stage::Rewards);
  }
};

// The smallest useful target for component references and call lists: one number to read back and
// one operation that changes it.
class Marker : public Behaviour {
  ENGINE_TYPE(Marker, Behaviour)
 public:
  int Value = 0;
  // Adds rather than assigns, so a test can tell one call from two: a Value of 1 raised once with
  // the argument 5 gives 6, twice would give 11.
  void Bump(int by) { Value += by; }
  static void Describe(TypeBuilder<Marker>& t) {
    t.Field("Value", &Marker::Value);
    t.Operation("Bump", &Marker::Bump);
  }
};
ENGINE_REGISTER(Marker);

// Both defaults lie inside their ranges, so a scene that leaves a field out loads it without an
// error and keeps 2 or 30.
class Ranged : public Behaviour {
  ENGINE_TYPE(Ranged, Behaviour)
 public:
  float Gravity = 2;
  int Seconds = 30;
  static void Describe(TypeBuilder<Ranged>& t) {
    // The bounds themselves are allowed: Gravity 1 and Seconds 60 load with no error. A value
    // outside is logged and moved to the nearer bound.
    t.Field("Gravity", &Ranged::Gravity).Range(1, 4);
    t.Field("Seconds", &Ranged::Seconds).Range(10, 60);
  }
};
ENGINE_REGISTER(Ranged);

// An enum can name a scene too. The text of the value, "Hall" or "Attic", is what gets compared
// with the project's scene names.
enum class Room { Hall, Attic };
ENGINE_ENUM_NAMES(Room, "Hall", "Attic")

class Door : public Behaviour {
  ENGINE_TYPE(Door, Behaviour)
 public:
  // The defaults matter to the tests, since a field left out of the content is checked as well.
  // With only "Hall" registered, Next passes and the untouched Back is reported.
  std::string Next = "Hall";
  Room Back = Room::Attic;
  static void Describe(TypeBuilder<Door>& t) {
    t.Field("Next", &Door::Next).NamesScene();
    t.Field("Back", &Door::Back).NamesScene();
  }
};
ENGINE_REGISTER(Door);

// Holds the field kinds that kEveryKind sets. To cover a new kind, add the member, its line in
// Describe, a value in kEveryKind and a check in ExpectEveryKind. Choose a default that differs
// from the value in the JSON, as Count does with 1 against 7, or a field that was never read would
// still pass.
class Everything : public Behaviour {
  ENGINE_TYPE(Everything, Behaviour)
 public:
  int Count = 1;
  float Speed = 2.5f;
  bool Flag = false;
  std::string Title = "untitled";
  // Content may give a text as a list of lines, which are joined with a newline: ["First line",
  // "second line"] becomes "First line\nsecond line".
  std::string Story;
  Mood State = Mood::Calm;
  Vector3 Offset{0};
  // Content gives a rotation as three angles, not four components: [0, 45, 0] must load as
  // math::Euler(0, 45, 0).
  Quaternion Turn{1, 0, 0, 0};
  Color Tint = Color::White();
  LayerMask Targets;
  std::vector<int> Numbers;
  Stage Level;
  std::vector<Stage> Levels;
  Ref<GameObject> Other;
  Ref<Marker> OtherMarker;
  // Has the same C++ type as Other. The form of the JSON value decides what it points to: a string
  // is the path of an object in the scene, while {"template": "Coin"} is the template itself, for
  // which IsTemplate() is true.
  Ref<GameObject> Prefab;
  ResourcePath Icon;
  CallList OnDone;
  static void Describe(TypeBuilder<Everything>& t) {
    t.Field("Count", &Everything::Count);
    t.Field("Speed", &Everything::Speed);
    t.Field("Flag", &Everything::Flag);
    t.Field("Title", &Everything::Title);
    t.Field("Story", &Everything::Story);
    t.Field("State", &Everything::State);
    t.Field("Offset", &Everything::Offset);
    t.Field("Turn", &Everything::Turn);
    t.Field("Tint", &Everything::Tint);
    t.Field("Targets", &Everything::Targets);
    t.Field("Numbers", &Everything::Numbers);
    t.Field("Level", &Everything::Level);
    t.Field("Levels", &Everything::Levels);
    t.Field("Other", &Everything::Other);
    t.Field("OtherMarker", &Everything::OtherMarker);
    t.Field("Prefab", &Everything::Prefab);
    t.Field("Icon", &Everything::Icon);
    t.Field("OnDone", &Everything::OnDone);
  }
};
ENGINE_REGISTER(Everything);

}  // namespace contenttest

namespace {
using contenttest::Everything;
using contenttest::Marker;
using contenttest::Mood;

// Gives each test a new World and a known set of layer names. Tests that need several independent
// loads make local worlds instead.
struct ContentTest : ::testing::Test {
  void SetUp() override {
    // Layer names and ignored pairs outlive a test, because a project file loaded by an earlier
    // one changes them. The reset has to come before the two names are set.
    Layers::Reset();
    Layers::SetName(8, "Player");
    Layers::SetName(9, "Enemy");
    Content::ResetProblemCount();
    // Made after the count is reset, so a problem in this template would show up in the tests that
    // expect a count of 0.
    Content::TemplateFromText(world, "Coin", R"({"name": "Coin", "components": [{"type": "Marker"}]})");
  }
  World world;
};

// Holder comes first and refers to World and World/Level1 further down, so its paths can't be
// resolved while it is being read. Layers appear in both accepted forms: the name "Player", which
// SetUp gave to layer 8, and the bare number 9.
const char* kEveryKind = R"({"objects": [
  {"name": "Holder", "tag": "GameController", "layer": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "Everything", "fields": {
     "Count": 7, "Speed": 0.25, "Flag": true, "Title": "Level one",
     "Story": ["First line", "second line"], "State": "Angry",
     "Offset": [1, 2, 3], "Turn": [0, 45, 0], "Tint": "#ff8000", "Targets": ["Player", "Enemy"],
     "Numbers": [3, 1, 2],
     "Level": {"Root": "World/Level1", "Rewards": [{"Amount": 10, "When": "Dead"}]},
     "Levels": [{"Root": "World/Level1"}, {"Root": "World"}],
     "Other": "World/Level1", "OtherMarker": {"object": "World", "component": "Marker"},
     "Prefab": {"template": "Coin"}, "Icon": "Icons/coin.png",
     "OnDone": [{"target": "World", "operation": "Bump", "arg": 5}, {"target": "World/Level1", "operation": "SetActive", "arg": false}]
   }}]},
  {"name": "World", "components": [{"type": "Marker", "fields": {"Value": 1}}],
   "children": [{"name": "Level1", "layer": 9}]}
]})";

// Changes the world it checks, because it raises OnDone. Call it once per loaded world, with
// World's Marker at 1 and Level1 still active. A failed ASSERT leaves only this function, and the
// calling test goes on.
void ExpectEveryKind(World& world) {
  GameObject* holder = world.Find("Holder");
  ASSERT_NE(holder, nullptr);
  auto* e = holder->GetComponent<Everything>();
  ASSERT_NE(e, nullptr);
  GameObject* level1 = world.Find("World/Level1");
  EXPECT_EQ(holder->Tag(), "GameController");
  EXPECT_EQ(holder->Layer(), 8);
  EXPECT_TRUE(math::Approximately(holder->transform().Position(), Vector3(1, 2, 3)));
  EXPECT_EQ(e->Count, 7);
  EXPECT_FLOAT_EQ(e->Speed, 0.25f);
  EXPECT_TRUE(e->Flag);
  EXPECT_EQ(e->Title, "Level one");
  EXPECT_EQ(e->Story, "First line\nsecond line");
  EXPECT_EQ(e->State, Mood::Angry);
  EXPECT_TRUE(math::Approximately(e->Offset, Vector3(1, 2, 3)));
  EXPECT_TRUE(math::Approximately(e->Turn, math::Euler(0, 45, 0)));
  // The green part of "#ff8000" is hex 80, which is 128, so the channel is 128 / 255, about 0.502
  // and not exactly one half.
  EXPECT_NEAR(e->Tint.g, 128.0f / 255.0f, 1e-6);
  // Layer 0 is checked as well, since a mask that simply held every layer would pass the first two
  // conditions.
  EXPECT_TRUE(e->Targets.Contains(8) && e->Targets.Contains(9) && !e->Targets.Contains(0));
  EXPECT_EQ(e->Numbers, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(e->Level.Root.Get(), level1);
  ASSERT_EQ(e->Level.Rewards.size(), 1u);
  EXPECT_EQ(e->Level.Rewards[0].When, Mood::Dead);
  ASSERT_EQ(e->Levels.size(), 2u);
  EXPECT_EQ(e->Levels[1].Root.Get(), world.Find("World"));
  EXPECT_EQ(e->Other.Get(), level1);
  EXPECT_EQ(e->OtherMarker.Get(), world.Find("World")->GetComponent<Marker>());
  ASSERT_TRUE(e->Prefab);
  EXPECT_TRUE(e->Prefab->IsTemplate());
  EXPECT_EQ(e->Icon.path, "Icons/coin.png");
  ASSERT_EQ(e->OnDone.calls.size(), 2u);
  // Runs both entries in the list: Bump adds 5 to the Marker value of 1, giving 6, and SetActive
  // switches Level1 off. This shows that targets, operations and both argument types were bound,
  // not just that two entries were read.
  e->OnDone.Raise();
  EXPECT_EQ(world.Find("World")->GetComponent<Marker>()->Value, 6);
  EXPECT_FALSE(level1->ActiveSelf());
}

TEST_F(ContentTest, EveryFieldKindLoadsAndSurvivesARoundTrip) {
  ASSERT_TRUE(Content::LoadSceneText(world, kEveryKind, "every.json"));
  EXPECT_EQ(Content::ProblemCount(), 0);
  // Save both roots, load them into a fresh scene, and everything reads the same again.
  nlohmann::json saved = {{"objects", {Content::SaveNode(*world.Find("Holder")), Content::SaveNode(*world.Find("World"))}}};
  saved["objects"][1]["children"][0]["active"] = true;  // the first load's call list switched it off
  World second;
  // Templates are registered per world. The saved Prefab field refers to Coin, so the second world
  // needs its own Coin before the scene is loaded.
  Content::TemplateFromText(second, "Coin", R"({"name": "Coin", "components": [{"type": "Marker"}]})");
  ASSERT_TRUE(Content::LoadSceneText(second, saved.dump(), "saved.json"));
  EXPECT_EQ(Content::ProblemCount(), 0) << saved.dump(2);
  second.Find("World")->GetComponent<Marker>()->Value = 1;
  ExpectEveryKind(second);
  ExpectEveryKind(world);
}

// A component without any "fields" is valid. The members then keep the values from their C++
// initialisers.
TEST_F(ContentTest, FieldsNotGivenKeepTheirDefaults) {
  ASSERT_TRUE(Content::LoadSceneText(world, R"({"objects": [{"name": "A", "components": [{"type": "Everything"}]}]})", "a.json"));
  auto* e = world.Find("A")->GetComponent<Everything>();
  EXPECT_EQ(e->Count, 1);
  EXPECT_EQ(e->Title, "untitled");
  EXPECT_FLOAT_EQ(e->Speed, 2.5f);
}

// Paths inside a template start at the template's own root, as in "Enemy/Gun". With two copies in
// one world, each path must lead to the Gun under its own copy, for object references, component
// references and call targets alike.
TEST_F(ContentTest, ReferencesInsideACopiedTemplatePointIntoTheCopy) {
  Content::TemplateFromText(world, "Enemy", R"({"name": "Enemy", "components": [
      {"type": "Everything", "fields": {"Other": "Enemy/Gun", "OtherMarker": {"object": "Enemy/Gun", "component": "Marker"},
                                        "OnDone": [{"target": "Enemy/Gun", "operation": "Bump", "arg": 2}]}}],
    "children": [{"name": "Gun", "components": [{"type": "Marker"}]}]})");
  GameObject* a = Content::Instantiate(world, "Enemy", {0, 0, 0}, math::Identity());
  GameObject* b = Content::Instantiate(world, "Enemy", {5, 0, 0}, math::Identity());
  ASSERT_TRUE(a && b);
  auto* ea = a->GetComponent<Everything>();
  auto* eb = b->GetComponent<Everything>();
  EXPECT_EQ(ea->Other.Get(), &a->transform().GetChild(0).gameObject());
  EXPECT_EQ(eb->Other.Get(), &b->transform().GetChild(0).gameObject());
  EXPECT_EQ(eb->OtherMarker.Get(), b->transform().GetChild(0).gameObject().GetComponent<Marker>());
  // Raises the list of the second copy only. Its own Gun goes from 0 to 2 and the first copy's Gun
  // stays at 0, which would fail if the two shared a target.
  eb->OnDone.Raise();
  EXPECT_EQ(b->transform().GetChild(0).gameObject().GetComponent<Marker>()->Value, 2);
  EXPECT_EQ(a->transform().GetChild(0).gameObject().GetComponent<Marker>()->Value, 0);
  EXPECT_EQ(Content::ProblemCount(), 0);
}

// Overrides are keyed by path below the template's root, then by component type, then by field.
// The empty path is the root itself, so "" sets the crate's Marker to 10 and "Lid" sets the
// child's to 20. Crate A has no overrides and must keep the template's 1 and 2.
TEST_F(ContentTest, APlacedTemplateTakesItsOverrides) {
  Content::TemplateFromText(world, "Crate", R"({"name": "Crate", "components": [{"type": "Marker", "fields": {"Value": 1}}],
    "children": [{"name": "Lid", "components": [{"type": "Marker", "fields": {"Value": 2}}]}]})");
  ASSERT_TRUE(Content::LoadSceneText(world, R"({"objects": [
    {"template": "Crate", "name": "Crate A", "position": [3, 0, 0]},
    {"template": "Crate", "name": "Crate B", "overrides": {"": {"Marker": {"Value": 10}}, "Lid": {"Marker": {"Value": 20}}}}
  ]})", "crates.json"));
  GameObject* a = world.Find("Crate A");
  GameObject* b = world.Find("Crate B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetComponent<Marker>()->Value, 1);
  EXPECT_EQ(world.Find("Crate A/Lid")->GetComponent<Marker>()->Value, 2);
  EXPECT_TRUE(math::Approximately(a->transform().Position(), Vector3(3, 0, 0)));
  EXPECT_EQ(b->GetComponent<Marker>()->Value, 10);
  EXPECT_EQ(world.Find("Crate B/Lid")->GetComponent<Marker>()->Value, 20);
  EXPECT_EQ(Content::ProblemCount(), 0);
}

TEST_F(ContentTest, BadContentIsReportedInPlaceAndLoadingGoesOn) {
  struct Row {
    const char* name;
    const char* objects;
    const char* error;
  };
  // Each message gives the file, the object and then the route to the value. Indices count from 0,
  // so the bad "x" in [1, "x"] is Numbers[1], and the misspelled call after a good one is
  // OnDone[1].
  const Row rows[] = {
      {"unknown component type", R"([{"name": "A", "components": [{"type": "Nope"}]}])",
       "bad.json: A: components[0]: unknown component type \"Nope\""},
      {"unknown field", R"([{"name": "A", "components": [{"type": "Marker", "fields": {"Valu": 3}}]}])",
       "bad.json: A: Marker.Valu: unknown field of Marker"},
      {"wrong value type", R"([{"name": "A", "components": [{"type": "Marker", "fields": {"Value": "three"}}]}])",
       "bad.json: A: Marker.Value: expected a number, found \"three\""},
      {"fraction for a whole number", R"([{"name": "A", "components": [{"type": "Marker", "fields": {"Value": 2.5}}]}])",
       "bad.json: A: Marker.Value: expected a whole number, found 2.5"},
      {"dangling reference", R"([{"name": "A", "components": [{"type": "Everything", "fields": {"Level": {"Root": "A/Missing"}}}]}])",
       "bad.json: A: Everything.Level.Root: no object at \"A/Missing\""},
      {"unknown enum value", R"([{"name": "A", "components": [{"type": "Everything", "fields": {"State": "Sleepy"}}]}])",
       "bad.json: A: Everything.State: unknown value \"Sleepy\""},
      {"unknown layer", R"([{"name": "A", "layer": "Water Monsters"}])", "bad.json: A: layer: unknown layer \"Water Monsters\""},
      {"bad list entry", R"([{"name": "A", "components": [{"type": "Everything", "fields": {"Numbers": [1, "x"]}}]}])",
       "bad.json: A: Everything.Numbers[1]: expected a number, found \"x\""},
      {"unknown template", R"([{"template": "Ghost", "name": "G"}])", "bad.json: no template named \"Ghost\""},
      {"resource outside the content folder", R"([{"name": "A", "components": [{"type": "Everything", "fields": {"Icon": "../secret"}}]}])",
       "bad.json: A: Everything.Icon: resource path \"../secret\" leaves the content folder"},
      {"misspelled operation in a call list",
       R"([{"name": "A", "components": [{"type": "Marker"}, {"type": "Everything", "fields": {"OnDone": [
           {"target": "A", "operation": "SetActive", "arg": false}, {"target": "A", "operation": "Bmup"}]}}]}])",
       "bad.json: A: Everything.OnDone[1]: no component of \"A\" has the operation \"Bmup\""},
      {"operation of another object's component",
       R"([{"name": "A", "components": [{"type": "Everything", "fields": {"OnDone": [{"target": "B", "operation": "Bump"}]}}]},
           {"name": "B"}])",
       "bad.json: A: Everything.OnDone[0]: no component of \"B\" has the operation \"Bump\""},
  };
  for (const auto& row : rows) {
    // Each row needs its own world, because the rows reuse the object names A and Fine.
    World w;
    LogCapture log;
    // The text ends in "]}", so size() - 2 is the position of the closing bracket and the
    // insertion lands inside the list. What is inserted starts with a comma, so a row's list must
    // hold at least one object.
    std::string scene = std::string("{\"objects\": ") + row.objects + "}";
    // Every scene also holds a good object after the bad one: loading must go on.
    scene.insert(scene.size() - 2, R"(, {"name": "Fine", "components": [{"type": "Marker", "fields": {"Value": 4}}]})");
    // One bad value does not fail the load. False is kept for a text that can't be used as a
    // whole, such as broken JSON.
    EXPECT_TRUE(Content::LoadSceneText(w, scene, "bad.json")) << row.name;
    // Compares the whole list of errors, so a second message caused by the first problem would
    // fail the row too.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{row.error}) << row.name;
    ASSERT_NE(w.Find("Fine"), nullptr) << row.name;
    EXPECT_EQ(w.Find("Fine")->GetComponent<Marker>()->Value, 4) << row.name;
  }
}

TEST_F(ContentTest, AFileThatIsNotJsonFailsWithOneClearError) {
  LogCapture log;
  EXPECT_FALSE(Content::LoadSceneText(world, R"({"objects": [ {"name": "A", )", "broken.json"));
  ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  // rfind with position 0 is a test for the beginning of the string. The parser's own wording
  // follows the prefix and is left out of the comparison.
  EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind("broken.json: not valid JSON: ", 0), 0u);
  // The Coin template from SetUp is already in this world, so the zero also shows that templates
  // are not counted among the roots.
  EXPECT_EQ(world.Roots().size(), 0u);
}

// Scene, template and project files: whatever the text, one content problem that names the
// file, and nothing built from it.
TEST_F(ContentTest, HostileTextsAreOneContentProblemEach) {
  testing_support::TempContent content;
  int templates = 0;  // each row's template under a name of its own
  for (const auto& row : testing_support::HostileJsonTexts()) {
    SCOPED_TRACE(row.name);
    const bool emptyList = row.text == "[]";  // a scene with no objects, the rest refuse it
    World w;
    LogCapture log;
    Content::ResetProblemCount();
    EXPECT_EQ(Content::LoadSceneText(w, row.text, "hostile.json"), emptyList);
    EXPECT_EQ(Content::ProblemCount(), emptyList ? 0 : 1);
    // Only rows marked Problem must fail as JSON, with the line in the message. For the others the
    // count alone is checked. The call to at(0) throws if nothing was logged, where [0] would read
    // past the end.
    if (row.reads == testing_support::Reads::Problem) {
      EXPECT_EQ(log.Texts(LogLevel::Error).at(0).rfind("hostile.json: not valid JSON: line ", 0), 0u);
    }

    if (row.reads == testing_support::Reads::Object) continue;  // an object is read field by field
    Content::ResetProblemCount();
    Content::TemplateFromText(w, "Hostile" + std::to_string(++templates), row.text);
    // A template may report more than one problem for a text, while a scene or project file must
    // report exactly one.
    EXPECT_GE(Content::ProblemCount(), 1);
    EXPECT_EQ(w.Roots().size(), 0u);

    content.Write("project.json", row.text);
    Content::ResetProblemCount();
    EXPECT_FALSE(Content::LoadProject(w));
    EXPECT_EQ(Content::ProblemCount(), 1);
  }
}

TEST_F(ContentTest, TheProjectFileKeepsLayerPairsApartAndReportsBadPairs) {
  testing_support::TempContent content;
  // The pairs are indexed 0 to 4 and only the first two are good. Names and numbers are both
  // accepted, a layer may be paired with itself, and a bad pair is reported and skipped while
  // LoadProject still returns true.
  content.Write("project.json", R"({"scenes": [], "layers": {"8": "Player", "11": "Bullet"},
    "ignoredLayerCollisions": [["Bullet", "Player"], [11, 11], ["Bullet", "Ghost"], ["Player"], 7]})");
  LogCapture log;
  Content::ResetProblemCount();
  ASSERT_TRUE(Content::LoadProject(world));
  EXPECT_FALSE(Layers::Collide(8, 11));
  EXPECT_FALSE(Layers::Collide(11, 8));
  EXPECT_FALSE(Layers::Collide(11, 11));
  // Ignoring 11 with 8 and with itself must not spread: layer 8 still meets itself, and 11 still
  // meets layer 0.
  EXPECT_TRUE(Layers::Collide(8, 8));
  EXPECT_TRUE(Layers::Collide(0, 11));
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"project.json: ignoredLayerCollisions[2]: unknown layer \"Ghost\"",
                                      "project.json: ignoredLayerCollisions[3]: a pair of layers [\"A\", \"B\"]",
                                      "project.json: ignoredLayerCollisions[4]: a pair of layers [\"A\", \"B\"]"}));
  EXPECT_EQ(Content::ProblemCount(), 3);

  content.Write("project.json", R"({"scenes": [], "layers": {}})");
  ASSERT_TRUE(Content::LoadProject(world));
  EXPECT_TRUE(Layers::Collide(8, 11)) << "a project loaded again starts from every pair touching";
}

TEST_F(ContentTest, ValuesOutsideAFieldsRangeAreReportedAndClamped) {
  struct Row {
    const char* name;
    const char* fields;
    float gravity;
    int seconds;
    std::vector<std::string> errors;
  };
  // 4294967306 is 2^32 + 10. Wrapped into an int it would be 10 and pass without an error, so the
  // row expects 60, the upper bound, to show that the check saw the full number. Likewise 1e300 is
  // far above the largest float, about 3.4e38.
  const Row rows[] = {
      {"inside", R"({"Gravity": 1, "Seconds": 60})", 1, 60, {}},
      {"below", R"({"Gravity": 0.5})", 1, 30, {"ranged.json: A: Ranged.Gravity: 0.5 is outside 1..4; clamped"}},
      {"above", R"({"Gravity": 9, "Seconds": 5})", 4, 10,
       {"ranged.json: A: Ranged.Gravity: 9 is outside 1..4; clamped",
        "ranged.json: A: Ranged.Seconds: 5 is outside 10..60; clamped"}},
      // Read into the field's type before the check, these would overflow to infinity and wrap
      // round to 10, inside the range.
      {"beyond the field's type", R"({"Gravity": 1e300, "Seconds": 4294967306})", 4, 60,
       {"ranged.json: A: Ranged.Gravity: 1e+300 is outside 1..4; clamped",
        "ranged.json: A: Ranged.Seconds: 4294967306 is outside 10..60; clamped"}},
  };
  for (const Row& row : rows) {
    World w;
    LogCapture log;
    std::string scene = std::string(R"({"objects": [{"name": "A", "components": [{"type": "Ranged", "fields": )") +
                        row.fields + "}]}]}";
    ASSERT_TRUE(Content::LoadSceneText(w, scene, "ranged.json")) << row.name;
    auto* r = w.Find("A")->GetComponent<contenttest::Ranged>();
    EXPECT_EQ(r->Gravity, row.gravity) << row.name;
    EXPECT_EQ(r->Seconds, row.seconds) << row.name;
    EXPECT_EQ(log.Texts(LogLevel::Error), row.errors) << row.name;
  }
}

// What the game would trip on later is a problem of the project file, named by its field.
TEST_F(ContentTest, ProjectFileProblemsAreReportedWhereTheyAre) {
  struct Row {
    const char* name;
    std::string project;
    std::vector<std::string> errors;
  };
  // Errors are compared in order. The JSON library keeps object keys sorted as text, which is why
  // the layer messages begin with " 9" and "-1" and put 4294967304 before "8x". The huge numbers
  // would wrap to plausible ones: 4294967297 to 1, and both 4294967304 and -4294967288 to 8.
  const Row rows[] = {
      {"no scenes", R"({"firstScene": "A"})",
       {"project.json: scenes: a list of {\"name\": ..., \"index\": ...} is needed",
        "project.json: firstScene: no scene named \"A\""}},
      {"scenes as an object", R"({"scenes": {"name": "A", "index": 1}})",
       {"project.json: scenes: a list of {\"name\": ..., \"index\": ...} is needed"}},
      {"unknown first scene", R"({"scenes": [{"name": "A", "index": 1}], "firstScene": "B"})",
       {"project.json: firstScene: no scene named \"B\""}},
      {"first scene not a name", R"({"scenes": [{"name": "A", "index": 1}], "firstScene": 1})",
       {"project.json: firstScene: must be the name of a scene"}},
      {"duplicate name", R"({"scenes": [{"name": "A", "index": 1}, {"name": "A", "index": 2}]})",
       {"project.json: scenes[1]: the name \"A\" is already scenes[0]'s"}},
      {"duplicate index", R"({"scenes": [{"name": "A", "index": 1}, {"name": "B", "index": 1}]})",
       {"project.json: scenes[1]: the index 1 is already scenes[0]'s"}},
      {"index beyond an int", R"({"scenes": [{"name": "A", "index": 4294967297}]})",
       {"project.json: scenes[0]: index: out of the range of an int"}},
      {"a list", "[]", {"project.json: the project file is one JSON object {\"scenes\": [...], ...}"}},
      {"layer numbers beyond 0..31 or not whole", R"({"scenes": [], "layers": {"4294967304": "Wrap", "8x": "Tail",
          " 9": "Space", "-1": "Below", "32": "Above", "99999999999": "Huge"}})",
       {"project.json: layers. 9: a layer is a number 0..31 with a name",
        "project.json: layers.-1: a layer is a number 0..31 with a name",
        "project.json: layers.32: a layer is a number 0..31 with a name",
        "project.json: layers.4294967304: a layer is a number 0..31 with a name",
        "project.json: layers.8x: a layer is a number 0..31 with a name",
        "project.json: layers.99999999999: a layer is a number 0..31 with a name"}},
      {"layers as a list", R"({"scenes": [], "layers": ["Player"]})",
       {"project.json: layers: an object of layer numbers and names {\"8\": \"Player\", ...}"}},
      {"layer pair beyond an int", R"({"scenes": [], "ignoredLayerCollisions": [[4294967304, 8], [-4294967288, 8]]})",
       {"project.json: ignoredLayerCollisions[0]: a layer is a name or a number 0..31",
        "project.json: ignoredLayerCollisions[1]: a layer is a name or a number 0..31"}},
  };
  testing_support::TempContent content;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    content.Write("project.json", row.project);
    World w;
    LogCapture log;
    Content::ResetProblemCount();
    // The result is not checked, because the rows differ in it: a project that is a list is
    // refused, while a bad layer pair is only reported.
    Content::LoadProject(w);
    EXPECT_EQ(log.Texts(LogLevel::Error), row.errors);
    EXPECT_EQ(Content::ProblemCount(), static_cast<int>(row.errors.size()));
  }
}

// A field that names a scene must name one of the project's, whether content sets it or it keeps
// its default; without a project there is nothing to compare with.
TEST_F(ContentTest, SceneFieldsNamingNoSceneOfTheProjectAreReported) {
  struct Row {
    const char* name;
    std::vector<std::string> scenes;
    const char* fields;
    std::vector<std::string> errors;
  };
  // Each row has at most one error, so the field not named in it must be valid. In the Cellar row
  // Back keeps "Attic", which is registered there.
  const Row rows[] = {
      {"both known", {"Hall", "Attic"}, R"({"Next": "Attic", "Back": "Hall"})", {}},
      {"a text naming no scene", {"Hall", "Attic"}, R"({"Next": "Cellar"})",
       {"doors.json: Door: Door.Next: no scene named \"Cellar\" in the project"}},
      {"an enum default naming no scene", {"Hall"}, "{}",
       {"doors.json: Door: Door.Back: no scene named \"Attic\" in the project"}},
      {"an empty text names nothing", {"Hall", "Attic"}, R"({"Next": ""})", {}},
      {"no project", {}, R"({"Next": "Cellar"})", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    World w;
    // Stands in for a loaded project, so it must come before the scene is read. The callbacks are
    // empty because no scene is opened here. A row with no scenes registers nothing, and then even
    // "Cellar" passes.
    for (size_t i = 0; i < row.scenes.size(); ++i) w.scenes().Register(row.scenes[i], int(i), [](World&) {});
    LogCapture log;
    ASSERT_TRUE(Content::LoadSceneText(
        w, std::string(R"({"objects": [{"name": "Door", "components": [{"type": "Door", "fields": )") + row.fields + "}]}]}",
        "doors.json"));
    EXPECT_EQ(log.Texts(LogLevel::Error), row.errors);
  }
}

// Content nested deeper than any walk of it can afford is one problem, not a crash.
TEST_F(ContentTest, DeepNestingIsOneProblem) {
  // Built from the inside out. Each of the 10000 rounds adds one object and one array, so the text
  // is over 20000 levels deep against a limit of 128.
  std::string children = "{\"name\": \"Leaf\"}";
  for (int i = 0; i < 10000; ++i) children = "{\"name\": \"N\", \"children\": [" + children + "]}";
  // The second shape hides the depth in a field's value instead of in child objects, so a limit
  // applied only while walking children would miss it.
  const std::string deepField = R"({"objects": [{"name": "A", "components": [{"type": "Marker", "fields": {"Value": )" +
                                std::string(50000, '[') + std::string(50000, ']') + "}}]}]}";
  for (const std::string& scene : {"{\"objects\": [" + children + "]}", deepField}) {
    World w;
    LogCapture log;
    Content::ResetProblemCount();
    EXPECT_FALSE(Content::LoadSceneText(w, scene, "deep.json"));
    EXPECT_EQ(Content::ProblemCount(), 1);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("nested deeper than 128 arrays and objects"), std::string::npos);
    EXPECT_TRUE(w.Roots().empty());
  }
}

// The content check reads the packages' settings files too.
TEST_F(ContentTest, TheContentCheckCountsProblemsOfTheAdSettings) {
  testing_support::TempContent content;
  // The first three files hold only empty lists, so that the two problems expected in the total
  // are those of ads.json.
  content.Write("project.json", R"({"scenes": []})");
  content.Write("rewards.json", R"({"timed": [], "daily": []})");
  content.Write("input.json", R"({"controls": []})");
  content.Write("ads.json", R"({"present": "yes", "placements": [{"sequence": 1e300}]})");
  LogCapture log;
  EXPECT_EQ(CheckAllContent(), 2);
}

TEST_F(ContentTest, LifecycleWaitsUntilTheWholeFileIsBuilt) {
  // Awake of the first object already sees the reference to the last one.
  ASSERT_TRUE(Content::LoadSceneText(world, R"({"objects": [
    {"name": "A", "components": [{"type": "Everything", "fields": {"Other": "Z"}}]},
    {"name": "Z"}]})", "order.json"));
  // A is listed before Z, so its reference can be resolved only once the later object exists.
  EXPECT_EQ(world.Find("A")->GetComponent<Everything>()->Other.Get(), world.Find("Z"));
}

}  // namespace

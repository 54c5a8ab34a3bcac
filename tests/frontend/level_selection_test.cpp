// Level selection: the level buttons collected and ordered by their names, locked and unlocked
// from progress, picking and playing a level, the way back, and the spinning decoration.
#include <gtest/gtest.h>

#include "frontend/object_rotator.h"
#include "frontend/vesk_level_selection.h"
#include "platform/input/input_system.h"
#include "tests/frontend/frontend_fixture.h"

namespace frontend_test {
namespace {

using engine::Button;
using engine::Color;

// Must stay equal to lockedColor in the scene text below, because the tests compare tints for
// exact equality.
constexpr Color kLocked{0.25f, 0.25f, 0.25f, 1};
// The scene text sets no such colour, so this is the tint the component itself gives a picked
// button.
constexpr Color kGreen{0, 1, 0, 1};

// The tests fill this with designated initializers, which must follow the declaration order, so
// names has to stay ahead of locked.
struct LevelsSetup {
  std::vector<std::string> names = {"1", "2", "3", "4", "5", "6"};
  bool locked = true;
  // Independent of the number of names: eight names with the default 6 leave the last two buttons
  // closed.
  int playable = 6;
  bool loadingSequence = false;
};

// A level button: decoration, number and lock icon, in that order.
std::string LevelButton(const std::string& name) {
  // Child() picks these children by position, so their order matters. The spinner starts disabled,
  // so a spinner found enabled was switched on by the level selection. The name goes into the JSON
  // unescaped and must hold no quote or backslash.
  return R"({"name": ")" + name + R"(", "components": [{"type": "Image"}, {"type": "Button"}], "children": [
      {"name": "Spinner", "components": [{"type": "ObjectRotator", "enabled": false}]},
      {"name": "Number", "components": [{"type": "Text"}]},
      {"name": "Lock"}]})";
}

// Booleans and numbers are spliced in without quotes, so that the JSON keeps their types. The
// object paths in the fields must match the names in the Canvas tree further down.
std::string LevelScene(const LevelsSetup& s) {
  std::string buttons;
  // The separator goes before each button but the first, so {"1", "2"} gives two objects with one
  // comma between them, and an empty list gives a valid empty array.
  for (const std::string& name : s.names) buttons += (buttons.empty() ? "" : ", ") + LevelButton(name);
  return R"({"objects": [
  {"name": "Click", "components": [{"type": "AudioSource"}]},
  {"name": "Selection", "components": [{"type": "Vesk_LevelSelection", "fields": {
    "PreviousScene": "PlayerSelection", "NextScene": "GamePlay",
    "Locked": )" + std::string(s.locked ? "true" : "false") + R"(, "PlayableLevels": )" + std::to_string(s.playable) + R"(,
    "LoadingScreen": "Canvas/Loading", "LevelsPanel": "Canvas/Levels",
    "FillBar": {"object": "Canvas/Loading/Fill", "component": "Image"},
    "ButtonClick": {"object": "Click", "component": "AudioSource"},
    "SequenceID": 2, "LoadingSequence": )" + std::string(s.loadingSequence ? "true" : "false") + R"(,
    "LoadingSequenceID": 6, "lockedColor": [0.25, 0.25, 0.25, 1],
    "PlayButton": {"object": "Canvas/Play", "component": "Button"}}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Loading", "children": [{"name": "Fill", "components": [{"type": "Image"}]}]},
    {"name": "Levels", "children": [)" + buttons + R"(]},
    {"name": "Play", "components": [{"type": "Image"}, {"type": "Button", "fields": {"interactable": false}}]}]}
]})";
}

class LevelSelection : public FrontendRun {
 protected:
  // The game state and the record must be in place before Load, because Load already runs the
  // first frame, in which the buttons are locked or opened from Level. The component is looked up
  // afresh since each load builds the scene anew.
  void Enter(LevelsSetup setup = {}, int unlocked = 1) {
    game::GameManager::Instance().Initialized = true;
    game::SaveData::StartNew().Level = unlocked;
    Load(LevelScene(setup));
    selection = Find<game::Vesk_LevelSelection>("Selection");
  }
  // Inside the fixture this hides the free LevelButton that writes the JSON. The index is the
  // place in the sorted list, not the number in the name, and at() throws when it is out of range.
  Button& LevelButton(size_t i) const { return *selection->LevelButtons.at(i).Get(); }
  // Child 0 is the spinner, 1 the number and 2 the lock, as written by the JSON builder. The index
  // is not checked.
  engine::GameObject& Child(size_t i, size_t child) const { return *LevelButton(i).gameObject().Children()[child]; }
  Color Tint(size_t i) const { return LevelButton(i).gameObject().GetComponent<engine::Image>()->color; }
  std::string Label(size_t i) const { return Child(i, 1).GetComponent<engine::Text>()->GetText(); }

  // Null until Enter has run, and not to be used once the test has left the scene.
  game::Vesk_LevelSelection* selection = nullptr;
};

// The whole log is compared, so the event has to come before the ad request and nothing else may
// be logged. Sequence ID 2 is the fixture's "Level selection" placement.
TEST_F(LevelSelection, EntryLogsAndRequestsTheScenesAd) {
  Enter();
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "level_selection_started=====level_selection_started======started",
                         "Show Ad Called ----------> Sequence ID : 2 | Scene : Level Selection",
                     }));
  // The content leaves this object active, so finding it inactive shows that the entry hid it.
  EXPECT_FALSE(Object("Canvas/Loading")->ActiveSelf());
}

// Sorted as text, "10" would come first; sorted as numbers it comes last. It is therefore the
// third button, shows the label "3" and starts level 3, not level 10.
TEST_F(LevelSelection, ButtonsAreOrderedByTheirNamesAndStartTheLevelOfTheirPosition) {
  // Without the lock, all three buttons are open although the progress stands at level 1.
  Enter({.names = {"10", "2", "7"}, .locked = false});
  ASSERT_EQ(selection->LevelButtons.size(), 3u);
  std::vector<std::string> names, labels;
  for (size_t i = 0; i < 3; ++i) {
    names.push_back(LevelButton(i).gameObject().Name());
    labels.push_back(Label(i));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"2", "7", "10"}));
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3"}));
  Find<Button>("Canvas/Levels/10")->Click();
  EXPECT_EQ(game::GameManager::Instance().CurrentLevel, 3);
}

struct LockCase {
  const char* name;
  bool locked;
  // The highest level reached, stored as Level in the progress record.
  int unlocked;
  int buttons;
  // One entry for each button. The vectors are compared whole, so a wrong number of buttons fails
  // as well.
  std::vector<bool> interactable;
};

class Locks : public LevelSelection, public ::testing::WithParamInterface<LockCase> {};

// With the lock, the number of open buttons is the smallest of unlocked, playable and buttons: 9
// unlocked, 6 playable and 8 buttons open 6. Without it, the unlocked level plays no part.
TEST_P(Locks, FollowTheHighestUnlockedLevelWithinThePlayableOnes) {
  const LockCase& c = GetParam();
  LevelsSetup setup{.names = {}, .locked = c.locked};
  for (int i = 1; i <= c.buttons; ++i) setup.names.push_back(std::to_string(i));
  Enter(setup, c.unlocked);
  std::vector<bool> interactable;
  for (size_t i = 0; i < selection->LevelButtons.size(); ++i) interactable.push_back(LevelButton(i).Interactable());
  EXPECT_EQ(interactable, c.interactable);
  // The ungated case ends here; tint, number, lock and spinner are compared just for gated
  // buttons.
  if (!c.locked) return;
  for (size_t i = 0; i < interactable.size(); ++i) {
    SCOPED_TRACE("button " + std::to_string(i + 1));
    const bool open = interactable[i];
    EXPECT_EQ(Tint(i), open ? Color::White() : kLocked);
    EXPECT_EQ(Child(i, 1).ActiveSelf(), open);   // the number
    EXPECT_EQ(Child(i, 2).ActiveSelf(), !open);  // the lock
    EXPECT_EQ(Child(i, 0).GetComponent<game::ObjectRotator>()->Enabled(), open);
  }
}

// NotGated has level 1 unlocked and still opens six of its eight buttons, since PlayableLevels
// limits it even without the lock. The lambda turns each case name into part of the test name, so
// names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Locks,
    ::testing::Values(LockCase{"ThreeOfSix", true, 3, 6, {true, true, true, false, false, false}},
                      LockCase{"BeyondThePlayable", true, 9, 8, {true, true, true, true, true, true, false, false}},
                      LockCase{"FreshRun", true, 1, 6, {true, false, false, false, false, false}},
                      LockCase{"NotGated", false, 1, 8, {true, true, true, true, true, true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 3 is unlocked, so buttons 0 to 2 are open and 3 to 5 locked. Picking 2 and then 1 moves
// the green to button 0 and puts button 1 back to white. Play starts non-interactable in the
// content, so a pick must have enabled it.
TEST_F(LevelSelection, APickedLevelIsGreenAndEnablesPlay) {
  Enter({}, 3);
  log->Clear();
  selection->PlayLevel(2);
  selection->PlayLevel(1);
  EXPECT_EQ(Tint(0), kGreen);
  EXPECT_EQ(Tint(1), Color::White());
  EXPECT_EQ(Tint(3), kLocked);
  EXPECT_EQ(game::GameManager::Instance().CurrentLevel, 1);
  EXPECT_EQ(game::GameManager::Instance().SessionStatus, 1);
  EXPECT_TRUE(Find<Button>("Canvas/Play")->Interactable());
  EXPECT_EQ(Lines(), std::vector<std::string>(2, "level_selection_completed=====level_selection_completed======completed"));
}

TEST_F(LevelSelection, PlayLoadsTheGameplaySceneAtOnceWithoutALoadingAd) {
  Enter();
  Find<Button>("Canvas/Levels/1")->Click();
  // Drops the ad requested on entry, so that the empty list below speaks for Play alone.
  sdk->ClearRecord();
  selection->Play();
  EXPECT_TRUE(Object("Canvas/Loading")->ActiveSelf());
  ASSERT_NE(selection->Loading(), nullptr);
  // Six frames are 0.6 seconds, too short for a wait of several seconds before the load.
  Step(6);
  EXPECT_EQ(Scene(), "GamePlay");
  EXPECT_EQ(AdCalls(), std::vector<std::string>{});
}

TEST_F(LevelSelection, TheBackKeyLeavesAtOnceAndTheBackButtonWithItsEvent) {
  Enter();
  log->Clear();
  engine::InputSystem::Of(world).TapKey(engine::KeyCode::Escape);
  Step(2);
  EXPECT_EQ(Scene(), "PlayerSelection");
  EXPECT_EQ(Lines(), std::vector<std::string>{});

  // The key press has left the scene, so it is entered again to try the button. The target scenes
  // are registered empty and add no lines of their own to the log.
  Enter();
  log->Clear();
  selection->BackBtn();
  Step();
  EXPECT_EQ(Scene(), "PlayerSelection");
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "level_selection_to_player_selection=====level_selection_to_player_selection======completed"}));
}

TEST_F(LevelSelection, AButtonNotNamedByANumberIsAContentProblemAndStaysLocked) {
  game::GameManager::Instance().Initialized = true;
  // With level 6 unlocked, progress alone would open three buttons, so a closed "Bonus" is due to
  // its name.
  game::SaveData::StartNew().Level = 6;
  // Load() expects content without problems, so this scene is registered separately and its one
  // problem is counted by the test.
  world.scenes().Register("Bad Names", 98, [](engine::World& w) {
    engine::Content::ResetProblemCount();
    engine::Content::LoadSceneText(w, LevelScene({.names = {"1", "Bonus", "2"}}), "scenes/Bad Names.json");
  });
  world.scenes().LoadScene("Bad Names");
  world.scenes().SwitchIfPending();
  Step();

  EXPECT_EQ(engine::Content::ProblemCount(), 1);
  EXPECT_TRUE(log->Contains(
      "scenes/Bad Names.json: Selection: Vesk_LevelSelection: level button \"Canvas/Levels/Bonus\" is not named by "
      "its level number; it stays locked"))
      << ::testing::PrintToString(Lines());
  selection = Find<game::Vesk_LevelSelection>("Selection");
  // The badly named button is left out of the list, so "2" sits at index 1 and is open.
  ASSERT_EQ(selection->LevelButtons.size(), 2u);
  EXPECT_FALSE(Find<Button>("Canvas/Levels/Bonus")->Interactable());
  EXPECT_TRUE(Find<Button>("Canvas/Levels/2")->Interactable());
}

// The whole text must be an integer. A minus sign is accepted, while an empty text, a leading
// space, trailing letters or a fraction give nullopt.
TEST_F(LevelSelection, LevelNumbersAreWholeDecimalNames) {
  using game::Vesk_LevelSelection;
  EXPECT_EQ(Vesk_LevelSelection::LevelNumber("12"), 12);
  EXPECT_EQ(Vesk_LevelSelection::LevelNumber("-1"), -1);
  for (const char* bad : {"", "1a", "Level 1", " 1", "1.5"}) EXPECT_EQ(Vesk_LevelSelection::LevelNumber(bad), std::nullopt) << bad;
}

struct SpinCase {
  const char* name;
  game::ObjectRotator::Axis axis;
  float seconds;
  engine::Vector3 angles;
};

class Spin : public FrontendRun, public ::testing::WithParamInterface<SpinCase> {};

// The turning angle is speed times time and does not add to the start: at 90 degrees per second, Y
// goes from 20 to 90 after one second, not to 110. The other two angles keep their start values,
// which is why those are not zero.
TEST_P(Spin, ReplacesOneAngleOfTheStartRotation) {
  const SpinCase& c = GetParam();
  engine::GameObject* o = world.CreateObject("Decoration");
  o->transform().SetLocalEulerAngles({10, 20, 30});
  auto* rotator = o->AddComponent<game::ObjectRotator>();
  rotator->RotateAxis = c.axis;
  rotator->RotarSpeed = 90;
  Run(c.seconds);
  const engine::Quaternion expected = engine::math::Euler(c.angles);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1. The tolerance of 1e-4 allows a difference of about 1.6 degrees.
  EXPECT_NEAR(std::abs(glm::dot(o->transform().LocalRotation(), expected)), 1.0f, 1e-4f)
      << "angles " << o->transform().LocalEulerAngles().x << ", " << o->transform().LocalEulerAngles().y << ", "
      << o->transform().LocalEulerAngles().z;
}

// Four seconds at 90 degrees make 360, the same rotation as 0.
INSTANTIATE_TEST_SUITE_P(Cases, Spin,
                         ::testing::Values(SpinCase{"YAfterOneSecond", game::ObjectRotator::Axis::Y, 1, {10, 90, 30}},
                                           SpinCase{"YAfterFourSeconds", game::ObjectRotator::Axis::Y, 4, {10, 0, 30}},
                                           SpinCase{"ZAfterHalfASecond", game::ObjectRotator::Axis::Z, 0.5f, {10, 20, 45}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frontend_test

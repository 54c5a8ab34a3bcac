// The game state's initial values and its reports to the level controller found by tag.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/vesk_demo.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "tests/core/core_fixture.h"
#include "tests/core/stub_level_controller.h"

using game::GameManager;

namespace core_test {
namespace {

// The full text of the warning, with the name of the ignored operation, so the tests compare the
// whole message.
std::string NoControllerWarning(const std::string& operation) {
  return "GameManager." + operation + ": no level controller on an object tagged \"GameController\", the call is ignored";
}

TEST_F(FreshRun, TheFirstAccessHoldsTheInitialValues) {
  const GameManager& game = GameManager::Instance();
  EXPECT_FALSE(game.Initialized);
  EXPECT_EQ(game.CurrentLevel, 1);
  EXPECT_EQ(game.CurrentPlayer, 1);
  EXPECT_FALSE(game.GameStatus.has_value());
  EXPECT_EQ(game.Objectives, 0);
  EXPECT_EQ(game.SessionStatus, 0);
  EXPECT_FALSE(game.SessionAd);
  // Every access returns the same object, so a change made through one reference is seen through
  // all.
  EXPECT_EQ(&GameManager::Instance(), &game);
}

// A gameplay scene with the level controller on the object tagged "GameController".
class WithLevelController : public FreshRun {
 protected:
  // The base class has already reset the run when this body runs, so the game state is fresh. On
  // the way out the world is destroyed before the base resets the run again.
  WithLevelController() {
    engine::GameObject* object = world.CreateObject("GameController");
    object->SetTag("GameController");
    controller = object->AddComponent<StubLevelController>();
  }
  engine::World world;
  StubLevelController* controller = nullptr;
};

// One sequence of reports, with what the controller must have received and what the game state
// must hold afterwards.
struct ReportCase {
  const char* name;
  int objectives;  // open objectives at level start
  std::function<void(GameManager&)> reports;
  std::vector<std::string> controllerCalls;
  int objectivesAfter;
  bool lost;
  std::vector<std::string> warnings;
};

class Reports : public WithLevelController, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(Reports, ReachTheControllerAndKeepTheLevelState) {
  const ReportCase& c = GetParam();
  GameManager& game = GameManager::Instance();
  game.Objectives = c.objectives;
  c.reports(game);
  // Compares the whole list, so a missing, extra or reordered call fails too.
  EXPECT_EQ(controller->calls, c.controllerCalls);
  EXPECT_EQ(game.Objectives, c.objectivesAfter);
  // A status that was never set compares unequal to kLoose, so it counts as not lost.
  EXPECT_EQ(game.GameStatus == GameManager::kLoose, c.lost);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning), c.warnings);
}

// TaskComplete reports 0 and GameLoose its own argument. Three completions with two objectives go
// 2, 1, 0, 0, yet the controller hears of all three. Of two losses only the first arrives; the
// second leaves a warning. The comma in a lambda runs its calls from left to right.
INSTANTIATE_TEST_SUITE_P(
    GameManager, Reports,
    ::testing::Values(
        ReportCase{"TaskCompleteCountsDown", 2, [](GameManager& g) { g.TaskComplete(); },
                   {"OnLevelCheck 0"}, 1, false, {}},
        ReportCase{"TaskCompleteNeverGoesBelowZero", 2,
                   [](GameManager& g) { g.TaskComplete(), g.TaskComplete(), g.TaskComplete(); },
                   {"OnLevelCheck 0", "OnLevelCheck 0", "OnLevelCheck 0"}, 0, false, {}},
        ReportCase{"SecondGameLooseOnlyWarns", 1, [](GameManager& g) { g.GameLoose(2), g.GameLoose(3); },
                   {"OnLevelCheck 2"}, 1, true, {"Game loose being called multiple times !"}},
        ReportCase{"GameLooseAfterTheLastObjective", 1, [](GameManager& g) { g.TaskComplete(), g.GameLoose(1); },
                   {"OnLevelCheck 0", "OnLevelCheck 1"}, 0, true, {}},
        ReportCase{"SwitchPlayerForwardsBoth", 0, [](GameManager& g) { g.SwitchPlayer(2, false); },
                   {"SwitchPlayer 2 false"}, 0, false, {}},
        ReportCase{"PauseAndResumeSetTheTimerFlag", 0, [](GameManager& g) { g.PauseTimer(), g.ResumeTimer(); },
                   {"TimerPaused true", "TimerPaused false"}, 0, false, {}},
        ReportCase{"UpdateInventoryDoesNothing", 3, [](GameManager& g) { g.UpdateInventory(); }, {}, 3, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the reset the second loss would only warn, as in SecondGameLooseOnlyWarns, and the
// controller would hear nothing of it.
TEST_F(WithLevelController, ANewLevelStartClearsTheLossSoTheNextLossCounts) {
  GameManager& game = GameManager::Instance();
  game.GameLoose(0);
  game.GameStatus.reset();  // what the level controller does at every level start
  game.GameLoose(1);
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"OnLevelCheck 0", "OnLevelCheck 1"}));
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
}

// An operation called by its name with at most one argument; {} stands for none.
struct BindingCase {
  const char* operation;
  engine::Arg arg;
  std::vector<std::string> controllerCalls;
};

class VeskDemoBindings : public WithLevelController, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(VeskDemoBindings, CallTheGameStateByName) {
  const BindingCase& c = GetParam();
  // Gives TaskComplete an objective to count down; the other operations don't depend on it.
  GameManager::Instance().Objectives = 1;
  auto* demo = world.CreateObject("Button")->AddComponent<game::VeskDemo>();
  // The call goes by name through the component, the way a scene button does it, and must report
  // that it succeeded.
  EXPECT_TRUE(demo->CallOperation(c.operation, c.arg));
  EXPECT_EQ(controller->calls, c.controllerCalls);
}

// A call by name carries one argument, so SwitchPlayer gets only the player number, and the
// controller is expected to receive true as the second value.
INSTANTIATE_TEST_SUITE_P(GameManager, VeskDemoBindings,
                         ::testing::Values(BindingCase{"TaskComplete", {}, {"OnLevelCheck 0"}},
                                           BindingCase{"GameLoose", 3, {"OnLevelCheck 3"}},
                                           BindingCase{"PauseTimer", {}, {"TimerPaused true"}},
                                           BindingCase{"ResumeTimer", {}, {"TimerPaused false"}},
                                           BindingCase{"SwitchPlayer", 2, {"SwitchPlayer 2 true"}}),
                         [](const auto& info) { return std::string(info.param.operation); });

// Replaces the controller between two reports. The second report must look up the tagged object
// again, because the first controller is gone by then.
TEST_F(FreshRun, TheControllerIsFoundAtEveryCallNotKept) {
  engine::World world;
  auto makeController = [&world] {
    engine::GameObject* object = world.CreateObject("GameController");
    object->SetTag("GameController");
    return object->AddComponent<StubLevelController>();
  };
  StubLevelController* first = makeController();
  GameManager::Instance().PauseTimer();
  // From here on `first` must not be used; only the replacement is checked.
  world.Destroy(&first->gameObject());
  world.Step(0.02f);
  StubLevelController* second = makeController();
  GameManager::Instance().ResumeTimer();
  // The pause went to the first controller, so the second has received the resume alone. A pointer
  // kept from the first call would leave this list empty.
  EXPECT_EQ(second->calls, (std::vector<std::string>{"TimerPaused false"}));
  EXPECT_FALSE(second->TimerPaused);
}

// Outside the gameplay scene there is nothing to report to.
enum class Scene { NoWorld, NoTaggedObject, TaggedObjectWithoutController, ControllerNotTagged };

// One report to make without a reachable controller; the name also appears in the expected warning
// and in the test's name.
struct MissingCase {
  const char* operation;
  std::function<void(GameManager&)> call;
};

std::string MissingCaseName(const ::testing::TestParamInfo<std::tuple<Scene, MissingCase>>& info) {
  // Indexed by the enum's value, so the order must match Scene. A resulting name is
  // NoWorld_TaskComplete.
  static const char* const scenes[] = {"NoWorld", "NoTaggedObject", "TaggedObjectWithoutController",
                                       "ControllerNotTagged"};
  return std::string(scenes[static_cast<int>(std::get<0>(info.param))]) + "_" + std::get<1>(info.param).operation;
}

class WithoutController : public FreshRun,
                          public ::testing::WithParamInterface<std::tuple<Scene, MissingCase>> {};

TEST_P(WithoutController, EveryReportWarnsAndChangesNothing) {
  auto [scene, c] = GetParam();
  // Optional, so that the NoWorld case really runs without any world; the other three cases create
  // it here.
  std::optional<engine::World> world;
  StubLevelController* untagged = nullptr;
  if (scene != Scene::NoWorld) world.emplace();
  if (scene == Scene::TaggedObjectWithoutController) world->CreateObject("GameController")->SetTag("GameController");
  // Has the component but not the tag. The lookup goes by tag, so this controller must not be
  // called.
  if (scene == Scene::ControllerNotTagged) untagged = world->CreateObject("Level")->AddComponent<StubLevelController>();

  GameManager& game = GameManager::Instance();
  // Two open objectives, so a TaskComplete that counted down before looking for the controller
  // would leave 1 and fail.
  game.Objectives = 2;
  c.call(game);
  // All log levels are compared, so the report must log this one warning and nothing else.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{NoControllerWarning(c.operation)}));
  EXPECT_EQ(game.Objectives, 2);
  // An ignored loss is not recorded either, so a later GameLoose with a controller present is
  // still the first one.
  EXPECT_FALSE(game.GameStatus.has_value());
  if (untagged) {
    EXPECT_TRUE(untagged->calls.empty());
  }
}

// Four scenes times five reports make 20 tests. UpdateInventory is left out because it reports
// nothing and so gives no warning.
INSTANTIATE_TEST_SUITE_P(
    GameManager, WithoutController,
    ::testing::Combine(::testing::Values(Scene::NoWorld, Scene::NoTaggedObject, Scene::TaggedObjectWithoutController,
                                         Scene::ControllerNotTagged),
                       ::testing::Values(MissingCase{"TaskComplete", [](GameManager& g) { g.TaskComplete(); }},
                                         MissingCase{"GameLoose", [](GameManager& g) { g.GameLoose(0); }},
                                         MissingCase{"SwitchPlayer", [](GameManager& g) { g.SwitchPlayer(1, true); }},
                                         MissingCase{"PauseTimer", [](GameManager& g) { g.PauseTimer(); }},
                                         MissingCase{"ResumeTimer", [](GameManager& g) { g.ResumeTimer(); }})),
    MissingCaseName);

}  // namespace
}  // namespace core_test

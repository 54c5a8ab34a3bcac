/*
 * Loads scenes registered as builder functions and checks when the switch happens and what
 * survives it. A load is only requested at first; a later Step ends the old scene's objects,
 * routines and delayed calls, then builds the new one. Recorder's list shows the order of that
 * hand-over, and Looper's counter reveals work that goes on after it should have ended. Both are
 * static, so they are reset before each test.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "tests/platform_core/recorder.h"

using namespace engine;
using coretest::Recorder;

namespace coretest {
class Looper : public Behaviour {
  ENGINE_TYPE(Looper, Behaviour)
 public:
  // Static so that the count can still be read once the component has gone with its scene.
  static int& Loops() {
    static int loops = 0;
    return loops;
  }
  void Beat() { ++Loops(); }
  static void Describe(TypeBuilder<Looper>& t) { t.Operation("Beat", &Looper::Beat); }
  // Has no end of its own; it stops only when its host or scene takes it down.
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      ++Loops();
    }
  }

 protected:
  void Start() override { StartRoutine(Forever()); }
};
ENGINE_REGISTER(Looper);
}  // namespace coretest

namespace {
using coretest::Looper;

struct SceneTest : ::testing::Test {
  void SetUp() override {
    Recorder::Calls().clear();
    Looper::Loops() = 0;
    // The name and the number are two ways to ask for the same scene. The builder sets labels
    // after AddComponent, yet "level:Awake" is expected below, so the objects must not wake before
    // the builder has finished.
    world.scenes().Register("MainMenu", 1, [](World& w) {
      GameObject* menu = w.CreateObject("Menu");
      menu->AddComponent<Recorder>()->label = "menu";
      w.CreateObject("Looper")->AddComponent<Looper>();
    });
    world.scenes().Register("GamePlay", 4, [](World& w) {
      w.CreateObject("Level")->AddComponent<Recorder>()->label = "level";
    });
  }
  World world;
};

TEST_F(SceneTest, ALoadTakesEffectAtTheEndOfTheFrame) {
  world.scenes().LoadScene("MainMenu");
  EXPECT_EQ(world.Find("Menu"), nullptr);
  world.Step(0.02f);
  EXPECT_NE(world.Find("Menu"), nullptr);
  EXPECT_EQ(world.scenes().ActiveSceneName(), "MainMenu");
  EXPECT_EQ(world.scenes().ActiveSceneIndex(), 1);
}

TEST_F(SceneTest, TheOldSceneEndsWithItsRoutinesAndDelayedCalls) {
  world.scenes().LoadScene("MainMenu");
  world.Step(0.02f);
  // Gives the Looper some frames, so that its routine is really running when the scene is
  // replaced.
  world.Advance(0.1f, 0.02f);
  Looper* looper = world.FindObjectOfType<Looper>();
  ASSERT_NE(looper, nullptr);
  // Due every second, so it would beat during the two seconds after the switch if it outlived its
  // scene.
  looper->InvokeRepeating("Beat", 1.0f, 1.0f);
  int loops = Looper::Loops();
  EXPECT_GT(loops, 0);
  Recorder::Calls().clear();
  world.scenes().LoadScene(4);
  world.Step(0.02f);
  EXPECT_EQ(Recorder::Calls(), (std::vector<std::string>{"menu:OnDisable", "menu:OnDestroy", "level:Awake",
                                                         "level:OnEnable"}));
  // Read again because the Step that switched scenes may still have resumed the routine; from here
  // on the count must not move.
  loops = Looper::Loops();
  world.Advance(2.0f, 0.02f);
  EXPECT_EQ(Looper::Loops(), loops);
  EXPECT_EQ(world.routines().Count(), 0u);
  EXPECT_EQ(world.invokes().Count(), 0u);
  EXPECT_EQ(world.Find("Menu"), nullptr);
}

TEST_F(SceneTest, PersistentObjectsOutliveSceneLoads) {
  GameObject* keeper = world.CreateObject("Keeper");
  keeper->MarkPersistent();
  world.scenes().LoadScene("GamePlay");
  world.Step(0.02f);
  EXPECT_EQ(world.Find("Keeper"), keeper);
}

TEST_F(SceneTest, AsynchronousLoadReportsRisingProgressThenSwitches) {
  world.scenes().SetAsyncLoadFrames(4);
  auto load = world.scenes().LoadSceneAsync("GamePlay");
  std::vector<float> progress;
  // The limit of 20 keeps a load that never finishes from hanging the test.
  while (!load->isDone && progress.size() < 20) {
    world.Step(0.02f);
    progress.push_back(load->progress);
  }
  ASSERT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  // Sorted allows equal neighbours: progress may pause but never fall.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GE(progress.size(), 4u);
  EXPECT_NE(world.Find("Level"), nullptr);
}

TEST_F(SceneTest, AsynchronousLoadWaitsForActivation) {
  world.scenes().SetAsyncLoadFrames(2);
  auto load = world.scenes().LoadSceneAsync("GamePlay");
  load->allowSceneActivation = false;
  // 25 frames are far more than the two the load needs, so it is the missing permission that holds
  // it at 0.9.
  world.Advance(0.5f, 0.02f);
  EXPECT_FALSE(load->isDone);
  EXPECT_NEAR(load->progress, 0.9f, 1e-5);
  load->allowSceneActivation = true;
  world.Step(0.02f);
  EXPECT_TRUE(load->isDone);
}

TEST_F(SceneTest, AnUnknownSceneIsReportedAndNothingChanges) {
  LogCapture log;
  world.scenes().LoadScene("Nowhere");
  world.Step(0.02f);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Scene 'Nowhere' couldn't be loaded because it has not been added to the build"}));
  // No scene has been loaded yet in this World, and the failed request leaves the index at -1.
  EXPECT_EQ(world.scenes().ActiveSceneIndex(), -1);
}

}  // namespace

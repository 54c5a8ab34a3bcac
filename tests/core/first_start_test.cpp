// The first-start initialisation: whichever scene a run starts in, the progress record is loaded
// once, before that scene's controller uses it, and the game state crosses every scene change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/initialize_game.h"
#include "core/save_data.h"
#include "core/scenes.h"
#include "core/vesk_save_load.h"
#include "platform/scene/content.h"
#include "platform/scene/register.h"
#include "platform/scene/world.h"
#include "tests/core/core_fixture.h"

using game::GameManager;
using game::SaveData;
using game::Scenes;

namespace core_test {

// What every scene controller does first when its scene starts.
class StubSceneController : public engine::Behaviour {
  ENGINE_TYPE(StubSceneController, engine::Behaviour)
 public:
  Scenes NextScene = Scenes::SplashScreen;
  // Coins seen by each controller at its start, in the order the scenes started.
  static std::vector<int>& CoinsSeen() {
    static std::vector<int> seen;
    return seen;
  }
  static void Describe(engine::TypeBuilder<StubSceneController>& t) {
    t.Field("NextScene", &StubSceneController::NextScene);
  }

 protected:
  void Start() override {
    game::InitializeGame();
    CoinsSeen().push_back(SaveData::Instance()->Coins);
  }
};
ENGINE_REGISTER(StubSceneController);

namespace {

const Scenes kAllScenes[] = {Scenes::SplashScreen, Scenes::MainMenu, Scenes::LevelSelection, Scenes::PlayerSelection,
                             Scenes::GamePlay};

TEST(Scenes, AreNamedAndNumberedForLoading) {
  const char* names[] = {"SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection", "GamePlay"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(static_cast<int>(kAllScenes[i]), i);
    EXPECT_EQ(engine::EnumName(kAllScenes[i]), names[i]);
  }
}

TEST_F(FreshRun, ContentFilesNameScenesByTheirNames) {
  engine::World world;
  ASSERT_TRUE(engine::Content::LoadSceneText(
      world, R"({"objects": [{"name": "Menu", "components": [{"type": "StubSceneController", "fields": {"NextScene": "GamePlay"}}]}]})",
      "menu test scene"));
  auto* controller = world.Find("Menu")->GetComponent<StubSceneController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->NextScene, Scenes::GamePlay);
}

class StartIn : public FreshRun, public ::testing::WithParamInterface<Scenes> {
 protected:
  StartIn() {
    StubSceneController::CoinsSeen().clear();
    for (Scenes scene : kAllScenes)
      world.scenes().Register(engine::EnumName(scene), static_cast<int>(scene), [](engine::World& w) {
        w.CreateObject("SceneController")->AddComponent<StubSceneController>();
      });
  }
  void Enter(Scenes scene) {
    world.scenes().LoadScene(engine::EnumName(scene));
    world.Step(0.02f);
    world.Step(0.02f);
  }
  int Loads() const {
    int loads = 0;
    for (const std::string& text : log.Texts())
      if (text.starts_with("Game Load Successful --> ") || text.starts_with("New Game Creation Successful --> "))
        ++loads;
    return loads;
  }
  engine::World world;
};

TEST_P(StartIn, AnySceneLoadsTheProgressOnceForTheWholeRun) {
  // 1. An earlier run saved 120 coins.
  SaveData::StartNew().Coins = 120;
  ASSERT_TRUE(game::Vesk_SaveLoad::SaveProgress());
  SaveData::ResetForTesting();
  log.Clear();

  // 2. This run starts in the scene under test: its controller sees the loaded progress.
  Enter(GetParam());
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_EQ(StubSceneController::CoinsSeen(), (std::vector<int>{120}));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Game Load Successful --> " + SavePath()}));

  // 3. Choices and unsaved changes made now survive every later scene; nothing loads again.
  SaveData* record = SaveData::Instance();
  record->Coins = 7;
  GameManager::Instance().CurrentLevel = 3;
  GameManager::Instance().CurrentPlayer = 2;
  for (Scenes scene : kAllScenes)
    if (scene != GetParam()) Enter(scene);
  EXPECT_EQ(StubSceneController::CoinsSeen(), (std::vector<int>{120, 7, 7, 7, 7}));
  EXPECT_EQ(SaveData::Instance(), record);
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 2);
}

INSTANTIATE_TEST_SUITE_P(FirstStart, StartIn, ::testing::ValuesIn(kAllScenes),
                         [](const auto& info) { return engine::EnumName(info.param); });

TEST_F(FreshRun, AFirstStartWithoutASaveFileBeginsANewGame) {
  EXPECT_TRUE(game::InitializeGame());
  EXPECT_FALSE(game::InitializeGame());
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"New Game Creation Successful --> " + SavePath()}));
  EXPECT_EQ(SaveData::Instance()->Level, 1);
  EXPECT_TRUE(engine::DataFolder::Exists(SavePath()));
}

}  // namespace
}  // namespace core_test

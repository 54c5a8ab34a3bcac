// Tutorial messages one after another, each dismissed by its own control; the last one
// completes the tutorial level's objective.
#include <gtest/gtest.h>

#include "level/game_tutorial.h"
#include "platform/time/clock.h"
#include "tests/level/gameplay_scene.h"

namespace level_test {
namespace {

using engine::GameObject;

// A tutorial level: one objective, completed by the tutorial's three panels.
class Tutorial : public GamePlayScene {
 protected:
  void StartTutorial() {
    StartLevel({.levels = 2, .objectives = 1});
    log.Clear();
    GameObject* holder = world.CreateObject("Tutorial");
    frame = world.CreateObject("MsgPanel", holder);
    frame->SetActive(false);
    tutorial = holder->AddComponent<game::GameTutorial>();
    tutorial->MsgPanel = frame;
    for (int i = 1; i <= 3; ++i) {
      GameObject* panel = world.CreateObject("Panel " + std::to_string(i), holder);
      panel->SetActive(false);
      panels.push_back(panel);
      tutorial->Instruction.push_back(panel);
    }
    world.Step(kFrame);
  }
  // Which panels are on screen, "-" for none, with the frame: "2+" is panel 2 in its frame.
  std::string OnScreen() const {
    std::string shown;
    for (size_t i = 0; i < panels.size(); ++i)
      if (panels[i]->ActiveSelf()) shown += std::to_string(i + 1);
    if (shown.empty()) shown = "-";
    return shown + (frame->ActiveSelf() ? "+" : "");
  }

  game::GameTutorial* tutorial = nullptr;
  GameObject* frame = nullptr;
  std::vector<GameObject*> panels;
};

TEST_F(Tutorial, WalksThroughItsPanelsAndCompletesTheObjectiveOnce) {
  StartTutorial();
  EXPECT_EQ(OnScreen(), "1+");
  EXPECT_TRUE(tutorial->nextMsg);
  EXPECT_EQ(tutorial->x, 1);

  // (step, dismiss, seconds to run after it, panels on screen then)
  struct Step {
    const char* what;
    int dismiss;  // 0: none
    float run;
    const char* onScreen;
  };
  const Step steps[] = {
      {"another panel's control", 2, 0, "1+"},
      {"panel 1 dismissed", 1, 0, "-"},
      {"not yet", 0, 2.75f, "-"},
      {"three seconds later", 0, 0.25f, "2+"},
      {"panel 1 again", 1, 0, "2+"},
      {"panel 2 dismissed", 2, 3, "3+"},
      {"panel 3 dismissed", 3, 0, "-"},
      {"panel 3 twice", 3, 2.75f, "-"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.dismiss) tutorial->ShowInstruction(step.dismiss);
    Run(step.run);
    EXPECT_EQ(OnScreen(), step.onScreen);
    EXPECT_EQ(Game().Objectives, 1);
  }
  Run(0.25f);
  EXPECT_EQ(Game().Objectives, 0);
  EXPECT_TRUE(Controller().OutcomeDecided());
  Run(10);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "gameplay_1_completed=====gameplay_1_completed======1",
                         "Show Ad Called ----------> Sequence ID : 2 | Scene : Game Play - Level : 1",
                         "Ad shown: interstitial (Level selection)",
                     }));
}

TEST_F(Tutorial, DismissingAMessageWhileThePausedGameRestartsTime) {
  StartTutorial();
  engine::Time::SetTimeScale(0);
  tutorial->ShowInstruction(1);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
}  // namespace level_test

// The typed introduction: one letter per pause of real time, while the game is paused too, and
// the OK button three seconds after the start.
#include <gtest/gtest.h>

#include "level/auto_type.h"
#include "platform/time/clock.h"
#include "tests/level/gameplay_scene.h"

namespace level_test {
namespace {

struct Typing {
  const char* name;
  std::string message;
  std::vector<std::string> shown;  // 0.1 s apart, from the start
};
void PrintTo(const Typing& row, std::ostream* out) { *out << row.name; }

class Typed : public GamePlayScene, public ::testing::WithParamInterface<Typing> {
 protected:
  game::AutoType* MakeIntroduction() {
    engine::GameObject* holder = world.CreateObject("Intro");
    text = world.CreateObject("IntroText", holder)->AddComponent<engine::Text>();
    text->SetText("left over");
    ok = world.CreateObject("OK", holder);
    ok->SetActive(false);
    auto* typer = holder->AddComponent<game::AutoType>();
    typer->letterPause = 0.1f;
    typer->Instruction = {"Level one", GetParam().message};
    typer->insTructionText = text;
    typer->okBtn = ok;
    return typer;
  }
  static constexpr float kRealFrame = 0.025f;
  void RealRun(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kRealFrame + 0.5f); i < n; ++i) world.Step(kRealFrame);
  }
  engine::Text* text = nullptr;
  engine::GameObject* ok = nullptr;
};

// Frames of 25 ms, looked at half-way between letters, away from the instants they are typed.
TEST_P(Typed, TypesLetterByLetterInRealTimeWhileTheGameIsPaused) {
  Game().CurrentLevel = 2;
  engine::Time::SetTimeScale(0);
  MakeIntroduction();
  world.Step(kRealFrame);  // start: the first letter at once
  EXPECT_EQ(text->GetText(), GetParam().shown[0]);
  RealRun(0.05f);
  for (size_t i = 0; i < GetParam().shown.size(); ++i) {
    SCOPED_TRACE("letter " + std::to_string(i + 1));
    EXPECT_EQ(text->GetText(), GetParam().shown[i]);
    RealRun(0.1f);
  }
  EXPECT_EQ(text->GetText(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Table, Typed,
                         ::testing::Values(Typing{"Ascii", "Go!", {"G", "Go", "Go!"}},
                                           Typing{"WideLetters", "Zü→", {"Z", "Zü", "Zü→"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Typed, ShowsTheOkButtonThreeSecondsAfterTheStart) {
  Game().CurrentLevel = 2;
  engine::Time::SetTimeScale(0);
  MakeIntroduction();
  world.Step(kRealFrame);
  RealRun(2.95f);
  EXPECT_FALSE(ok->ActiveSelf());
  RealRun(0.1f);
  EXPECT_TRUE(ok->ActiveSelf());
}

TEST_F(GamePlayScene, AnIntroductionWithoutTextForTheLevelIsReported) {
  Game().CurrentLevel = 3;
  auto* typer = world.CreateObject("Intro")->AddComponent<game::AutoType>();
  typer->Instruction = {"only one"};
  world.Step(kFrame);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"No introduction text for Level->3 in the inspector !"}));
}

}  // namespace
}  // namespace level_test

/*
 * Checks tweens by stepping a world a fixed 0.05 s at a time and reading scale and fill amount
 * between the steps. Tween::Scale and Tween::Fill start them, the world's steps carry them on, and
 * completion callbacks append to a shared list, so that both the values and the order of endings
 * can be compared. The easing curves are tested apart, as plain functions of progress.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/packages/tween/tween.h"
#include "platform/packages/tween/tween_system.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace {

using namespace engine;

// A duration of 0.5 s is therefore ten frames, 0.2 s is four and 0.05 s is one, which is where the
// frame counts in the tests come from.
constexpr float kFrame = 0.05f;

class TweenTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  World world;
  GameObject* panel = world.CreateObject("Panel");
  Image* bar = world.CreateObject("Bar")->AddComponent<Image>();
  std::vector<std::string> done;
};

TEST(Ease, CurvesStartAtZeroEndAtOneAndKeepTheirShape) {
  struct Case {
    Ease ease;
    float at;
    float expected;
  };
  // Squaring gives 0.5 * 0.5 = 0.25 and its mirror 1 - 0.25 = 0.75. The bounce at 0.5 is 7.5625 *
  // (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::QuadraticIn, 0.5f, 0.25f},
      {Ease::QuadraticOut, 0.5f, 0.75f},
      {Ease::BounceOut, 0.5f, 0.765625f},   // past the first bounce
      {Ease::BounceOut, 0.9f, 0.988125f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Eased(c.ease, c.at), c.expected, 1e-4f) << EnumName(c.ease) << " at " << c.at;
  }
  for (Ease e : {Ease::Linear, Ease::QuadraticIn, Ease::QuadraticOut, Ease::BounceOut, Ease::BackOut,
                 Ease::ElasticOut, Ease::SineInOut}) {
    EXPECT_NEAR(Eased(e, 0), 0, 1e-5f) << EnumName(e);
    // Exact, unlike the start: a tween that has finished must stand on its target value, not close
    // to it.
    EXPECT_EQ(Eased(e, 1), 1) << EnumName(e);
    EXPECT_EQ(Eased(e, 7), 1) << EnumName(e) << ": progress beyond the end is the end";
  }
}

TEST_F(TweenTest, ScaleMovesAlongItsCurveAndLandsExactlyThenCallsBack) {
  panel->transform().SetLocalScale(Vector3(0));
  Tween::Scale(*panel, Vector3(2), 0.5f, {.ease = Ease::QuadraticIn, .onComplete = [&] { done.push_back("in"); }});
  Frames(5);  // 0.25 s: half the time, a quarter of the way
  EXPECT_NEAR(panel->transform().LocalScale().x, 0.5f, 1e-4f);
  EXPECT_TRUE(done.empty());
  Frames(5);
  EXPECT_EQ(panel->transform().LocalScale(), Vector3(2));
  EXPECT_EQ(done, (std::vector<std::string>{"in"}));
  Frames(3);
  EXPECT_EQ(done.size(), 1u) << "a finished tween calls back once";
  EXPECT_EQ(TweenSystem::Of(world).RunningCount(), 0u);
}

TEST_F(TweenTest, FillStartsFromItsPresentValue) {
  bar->SetFillAmount(1.0f);
  Tween::Fill(*bar, 0.0f, 0.2f);
  Frames(2);
  EXPECT_NEAR(bar->FillAmount(), 0.5f, 1e-4f);
  Frames(2);
  EXPECT_EQ(bar->FillAmount(), 0.0f);
}

TEST_F(TweenTest, ScaledTweensWaitWhileTheGameIsFrozenRealOnesRunOn) {
  panel->transform().SetLocalScale(Vector3(0));
  bar->SetFillAmount(0);
  Tween::Scale(*panel, Vector3(1), 0.2f);
  Tween::Fill(*bar, 1.0f, 0.2f, {.time = TweenTime::Real});
  world.clock().SetTimeScale(0);
  Frames(4);
  EXPECT_EQ(panel->transform().LocalScale(), Vector3(0));
  EXPECT_EQ(bar->FillAmount(), 1.0f);
  world.clock().SetTimeScale(1);
  // The frozen frames gave the scaled tween no progress, so it still needs its whole 0.2 s, four
  // frames.
  Frames(4);
  EXPECT_EQ(panel->transform().LocalScale(), Vector3(1));
}

TEST_F(TweenTest, ANewTweenOfTheSamePropertyReplacesTheRunningOne) {
  panel->transform().SetLocalScale(Vector3(0));
  bar->SetFillAmount(0);
  TweenId first = Tween::Scale(*panel, Vector3(4), 1.0f, {.onComplete = [&] { done.push_back("first"); }});
  TweenId fill = Tween::Fill(*bar, 1.0f, 0.2f, {.onComplete = [&] { done.push_back("fill"); }});
  Frames(2);
  TweenId second = Tween::Scale(*panel, Vector3(0), 0.05f, {.onComplete = [&] { done.push_back("second"); }});
  EXPECT_FALSE(Tween::IsRunning(first));
  EXPECT_TRUE(Tween::IsRunning(second));
  // 30 frames are 1.5 s, past the end the first tween would have had at 1 s, so its missing
  // callback shows that replacement dropped it. The second needs one frame and the fill two, hence
  // their order.
  Frames(30);
  EXPECT_EQ(panel->transform().LocalScale(), Vector3(0));
  EXPECT_EQ(done, (std::vector<std::string>{"second", "fill"})) << "another property is not touched";
  (void)fill;
}

TEST_F(TweenTest, ACallbackCanChainTheNextTweenOfTheSameTarget) {
  // The pop-in of a dialog: shrink at once, then bounce out to full size.
  panel->transform().SetLocalScale(Vector3(1));
  // 0.01 s is shorter than a frame, so this ends in the first step. The next tween starts inside
  // the callback of the one that is ending, on the same property, and must not be removed along
  // with it.
  Tween::Scale(*panel, Vector3(0), 0.01f, {.onComplete = [&] {
                 done.push_back("shrunk");
                 Tween::Scale(*panel, Vector3(1), 0.25f,
                              {.ease = Ease::BounceOut, .onComplete = [&] { done.push_back("popped"); }});
               }});
  Frames(1);
  EXPECT_EQ(panel->transform().LocalScale(), Vector3(0));
  EXPECT_EQ(done, (std::vector<std::string>{"shrunk"}));
  Frames(5);
  EXPECT_EQ(panel->transform().LocalScale(), Vector3(1));
  EXPECT_EQ(done, (std::vector<std::string>{"shrunk", "popped"}));
}

TEST_F(TweenTest, TweensEndWithTheirTargetAndCanBeKilled) {
  Tween::Scale(*panel, Vector3(3), 0.5f, {.onComplete = [&] { done.push_back("panel"); }});
  TweenId fill = Tween::Fill(*bar, 1.0f, 0.5f, {.onComplete = [&] { done.push_back("bar"); }});
  world.Destroy(panel);
  Frames(1);
  Tween::Kill(fill);
  const float stopped = bar->FillAmount();
  // One second, twice the 0.5 s duration: neither the destroyed panel's tween nor the killed one
  // may call back or move the bar.
  Frames(20);
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(bar->FillAmount(), stopped);
  EXPECT_EQ(TweenSystem::Of(world).RunningCount(), 0u);
}

TEST_F(TweenTest, AZeroDurationLandsOnTheNextFrame) {
  Tween::Fill(*bar, 0.3f, 0, {.onComplete = [&] { done.push_back("now"); }});
  Frames(1);
  EXPECT_EQ(bar->FillAmount(), 0.3f);
  EXPECT_EQ(done.size(), 1u);
}

}  // namespace

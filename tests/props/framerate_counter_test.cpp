// The frame-rate and device overlay: its colour bands, what the label holds with each
// description switched on or off, the toggle key, and a frame time smoothed down to nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/application.h"
#include "platform/input/input_system.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "props/easy_framerate_counter.h"

namespace props_test {
namespace {

using game::EasyFramerateCounter;

// Both sides of each edge are tried, because the lower bound belongs to the better band: 45 still
// gets the tag of 120 and 44 the next one, 25 still gets the tag of 44 and 24 the last one.
TEST(FramerateColour, ChangesAtFortyFiveAndTwentyFive) {
  struct Row {
    int fps;
    const char* tag;
  };
  for (Row row : {Row{120, "<color=#37e801>"}, Row{45, "<color=#37e801>"}, Row{44, "<color=#e8da01>"},
                  Row{25, "<color=#e8da01>"}, Row{24, "<color=#e80101>"}, Row{0, "<color=#e80101>"}})
    EXPECT_EQ(EasyFramerateCounter::ColorTag(row.fps), row.tag) << row.fps << " fps";
}

class Counter : public ::testing::Test {
 protected:
  // The device facts go in through static calls, so they outlive this fixture's world. They are
  // fixed here because the tests compare the label with literal text such as "Medium" and "1280 x
  // 720 @ 60Hz".
  Counter() {
    engine::SystemInfo::SetGraphicsDevice("Test GPU", 512);
    engine::SystemInfo::SetQualityLevel(1);
    engine::SystemInfo::SetCurrentScreenMode({1280, 720, 60, false});
    engine::GameObject* o = world.CreateObject("Counter");
    label = o->AddComponent<engine::Text>();
    counter = o->AddComponent<EasyFramerateCounter>();
    counter->FramerateCounterText = label;
    counter->keyCode = engine::KeyCode::F3;
  }
  // Replaces the process-wide values so that later tests don't read this fixture's device. The
  // time scale matters too: the frozen-clock test leaves it at 0, which would hold time still for
  // whatever runs next.
  ~Counter() override {
    engine::SystemInfo::SetGraphicsDevice("none", 0);
    engine::SystemInfo::SetQualityLevel(2);
    engine::SystemInfo::SetCurrentScreenMode({});
    engine::Time::SetTimeScale(1);
  }
  // Processor and memory are asked of the machine running the test, so the expected text fits any
  // host. The graphics part is literal and must match what the constructor sets.
  static std::string Device() {
    using engine::SystemInfo;
    return "CPU: " + SystemInfo::ProcessorType() + " " + std::to_string(SystemInfo::ProcessorCount()) + " cores \nRAM: " +
           std::to_string(SystemInfo::SystemMemoryMB()) + " MB\nGPU: Test GPU VRAM :512";
  }
  // The rate the label shows.
  int Rate() const {
    // Needs a label that ends in the rate and an eight-character closing tag; on an empty label
    // std::stoi throws. For "FPS: <color=#37e801>100</color>", 31 characters, the search starts at
    // index 22, before the closing tag's '>', and finds the one at 19. The text from 20, of length
    // 31 - 8 - 19 - 1 = 3, is "100".
    const std::string& t = label->GetText();
    const size_t open = t.rfind('>', t.size() - 9);
    return std::stoi(t.substr(open + 1, t.size() - 8 - open - 1));
  }
  void Press() {
    engine::InputSystem::Of(world).TapKey(engine::KeyCode::F3);
    world.Step(0.1f);  // down
    world.Step(0.1f);  // up: the toggle
  }

  engine::World world;
  engine::Text* label = nullptr;
  EasyFramerateCounter* counter = nullptr;
};

TEST_F(Counter, TheLabelHoldsTheDescriptionsSwitchedOnThenTheRate) {
  struct Row {
    const char* name;
    bool pc, quality;
    std::string prefix;
  };
  const std::string quality = "\n\nQuality Settings: Medium\nDisplay: 1280 x 720 @ 60Hz\n\n";
  for (const Row& row : {Row{"both", true, true, Device() + quality}, Row{"device only", true, false, Device()},
                         Row{"quality only", false, true, quality}, Row{"neither", false, false, ""}}) {
    counter->PcSpecs = row.pc;
    counter->QualitySpecs = row.quality;
    world.Step(0.1f);
    const std::string text = label->GetText();
    // The 5 is the length of "FPS: ". Comparing it together with the prefix proves that nothing
    // stands between the descriptions and the rate, and in the "neither" row that the label begins
    // with the rate.
    EXPECT_EQ(text.substr(0, row.prefix.size() + 5), row.prefix + "FPS: ") << row.name;
  }
}

TEST_F(Counter, TheFirstFrameShowsTenTimesTheRateAndThenConverges) {
  counter->PcSpecs = counter->QualitySpecs = false;
  world.Step(0.1f);  // smoothed 0.01 s: 100 fps
  EXPECT_EQ(label->GetText().rfind("FPS: <color=#37e801>", 0), 0u) << label->GetText();
  EXPECT_NEAR(Rate(), 100, 1);
  // Each frame moves the smoothed time a tenth of the way to 0.1 s, so after n frames it is 0.1 *
  // (1 - 0.9^n). After 101 frames that is 0.1 s to within a few millionths, or 10 fps, in the
  // lowest colour band.
  for (int i = 0; i < 100; ++i) world.Step(0.1f);
  EXPECT_EQ(label->GetText().rfind("FPS: <color=#e80101>", 0), 0u) << label->GetText();
  EXPECT_NEAR(Rate(), 10, 1);
}

TEST_F(Counter, TheKeyHidesAndShowsItRebuildingTheDescriptions) {
  world.Step(0.1f);
  Press();
  EXPECT_FALSE(counter->visible);
  EXPECT_EQ(label->GetText(), "");
  // Changed while the label is hidden, so finding the new mode after the second press proves that
  // the description is built again and not kept from before.
  engine::SystemInfo::SetCurrentScreenMode({1920, 1080, 144, true});
  world.Step(0.1f);
  EXPECT_EQ(label->GetText(), "") << "nothing is written while hidden";
  Press();
  EXPECT_TRUE(counter->visible);
  EXPECT_NE(label->GetText().find("Display: 1920 x 1080 @ 144Hz"), std::string::npos) << label->GetText();
}

TEST_F(Counter, AFrozenClockRaisesTheRateUntilItKeepsTheLastFiniteOne) {
  counter->PcSpecs = counter->QualitySpecs = false;
  world.Step(0.1f);
  engine::Time::SetTimeScale(0);
  world.Step(0.1f);  // 0.9 of the last smoothed time
  EXPECT_NEAR(Rate(), 111, 1);
  // 0.01 * 0.9^2000 is about 1e-93, far below the range of a float, so its reciprocal is no longer
  // a finite rate. One more frame must then leave the text as it is.
  for (int i = 0; i < 2000; ++i) world.Step(0.1f);  // the smoothed time reaches 0
  const std::string frozen = label->GetText();
  world.Step(0.1f);
  EXPECT_EQ(label->GetText(), frozen);
  EXPECT_EQ(frozen.rfind("FPS: <color=#37e801>", 0), 0u) << frozen;
}

}  // namespace
}  // namespace props_test

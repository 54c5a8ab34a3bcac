/*
 * Update folds each visible frame's time into a running average, turns that into a whole rate and
 * rewrites the label from it and two strings built earlier. Those strings are gathered at start
 * and on each switch back to visible, so a quality or display change made while the overlay is
 * shown waits for the next toggle. While hidden, Update returns before the smoothing, so the
 * average resumes from its old value.
 */
#include "props/easy_framerate_counter.h"

#include <cmath>
#include <limits>

#include "platform/core/application.h"
#include "platform/input/input.h"
#include "platform/scene/register.h"
#include "platform/time/clock.h"

namespace game {

namespace {

// Weight of the newest frame: an average of 0.020 s followed by a 0.030 s frame becomes 0.021 s.
constexpr float kSmoothing = 0.1f;
constexpr int kGreenFrom = 45;
constexpr int kYellowFrom = 25;

}  // namespace

void EasyFramerateCounter::Describe(engine::TypeBuilder<EasyFramerateCounter>& t) {
  t.Field("PcSpecs", &EasyFramerateCounter::PcSpecs);
  t.Field("QualitySpecs", &EasyFramerateCounter::QualitySpecs);
  t.Field("visible", &EasyFramerateCounter::visible);
  t.Field("keyCode", &EasyFramerateCounter::keyCode);
  t.Field("FramerateCounterText", &EasyFramerateCounter::FramerateCounterText);
}

ENGINE_REGISTER(EasyFramerateCounter);

std::string_view EasyFramerateCounter::ColorTag(int fps) {
  if (fps >= kGreenFrom) return "<color=#37e801>";
  if (fps >= kYellowFrom) return "<color=#e8da01>";
  return "<color=#e80101>";
}

void EasyFramerateCounter::Start() { Initialisation(); }

void EasyFramerateCounter::Initialisation() {
  using engine::SystemInfo;
  pcSpecs = "CPU: " + SystemInfo::ProcessorType() + " " + std::to_string(SystemInfo::ProcessorCount()) + " cores \n" +
            "RAM: " + std::to_string(SystemInfo::SystemMemoryMB()) + " MB\n" +
            "GPU: " + SystemInfo::GraphicsDeviceName() + " VRAM :" + std::to_string(SystemInfo::GraphicsMemoryMB());
  qualityLevels = SystemInfo::QualityLevelNames();
  const int level = SystemInfo::QualityLevel();
  // An index outside the list gives an empty name instead of reading past the end.
  const std::string levelName =
      level >= 0 && level < static_cast<int>(qualityLevels.size()) ? qualityLevels[static_cast<size_t>(level)] : "";
  qualitySettings = "Quality Settings: " + levelName + "\n" + "Display: " + SystemInfo::CurrentScreenMode().ToString();
}

float EasyFramerateCounter::GetFrameRate() {
  // The average starts at 0, so early rates read high: with steady 0.02 s frames the first step
  // gives 0.002 s, about 500 FPS, and the second 0.0038 s, about 263.
  deltaTime += (engine::Time::DeltaTime() - deltaTime) * kSmoothing;
  return 1.0f / deltaTime;
}

// The cast truncates, so 44.9 shows as 44, in yellow. The upper bound matters because converting a
// float beyond the int range is undefined.
int EasyFramerateCounter::ShownRate() {
  const float rate = GetFrameRate();
  // A frame time smoothed all the way to 0 (time frozen for long) has no rate: keep the last.
  if (std::isfinite(rate) && rate < static_cast<float>(std::numeric_limits<int>::max())) lastRate_ = static_cast<int>(rate);
  return lastRate_;
}

void EasyFramerateCounter::Update() {
  engine::Text* label = FramerateCounterText.Get();
  // 1. Toggle.
  if (keyCode != engine::KeyCode::None && engine::Input::GetKeyUp(keyCode)) {
    if (visible) {
      visible = false;
      // Cleared here because the early return below stops further writes, which would leave the
      // last text on screen.
      if (label) label->SetText("");
    } else {
      visible = true;
      Initialisation();
    }
  }
  if (!visible) return;
  // 2.1-2.2
  const int fps = ShownRate();
  // 2.3
  std::string settings;
  if (PcSpecs) settings += pcSpecs;
  if (QualitySpecs) settings += "\n\n" + qualitySettings + "\n\n";
  // 2.4
  if (label) label->SetText(settings + "FPS: " + std::string(ColorTag(fps)) + std::to_string(fps) + "</color>");
}

}  // namespace game

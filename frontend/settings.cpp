/*
 * Info holds one row per option, and reading, storing and stepping all take their key, range and
 * default from it. Set clamps and saves first, then hands what Get reads back to Apply, the one
 * place that touches the engine. ApplyAll sends every option the same way without storing
 * anything. Values stay integers throughout; percentages become factors only inside Apply, so 80
 * goes out as 0.8.
 */
#include "frontend/settings.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"

namespace game::settings {
namespace {

int QualityLevels() { return static_cast<int>(engine::SystemInfo::QualityLevelNames().size()); }

void Apply(engine::World& world, Option option, int value) {
  switch (option) {
    case Option::MusicVolume:
      engine::AudioSystem::Of(world).SetGroupVolume(engine::AudioGroup::Music, value / 100.0f);
      break;
    case Option::EffectsVolume:
      engine::AudioSystem::Of(world).SetGroupVolume(engine::AudioGroup::Effects, value / 100.0f);
      break;
    case Option::Fullscreen:
      engine::Application::SetFullscreen(value != 0);
      break;
    case Option::Vsync:
      engine::Application::SetVsync(value != 0);
      break;
    case Option::QualityLevel:
      engine::SystemInfo::SetQualityLevel(value);
      break;
    // The engine takes the look settings as one bundle, so a change to any of the three sends all
    // three, read from the preferences instead of from `value`. This relies on Set storing the new
    // value before it calls Apply.
    case Option::MouseSensitivity:
    case Option::InvertMouseX:
    case Option::InvertMouseY:
      engine::InputSystem::Of(world).SetLookSettings({Get(Option::MouseSensitivity) / 100.0f,
                                                      Get(Option::InvertMouseX) != 0, Get(Option::InvertMouseY) != 0});
      break;
    case Option::Count:
      break;
  }
}

}  // namespace

// The braces follow OptionInfo's order: key, label, min, max, default, step, wrap. A new option
// needs a row here and a case in Apply.
OptionInfo Info(Option option) {
  switch (option) {
    case Option::MusicVolume: return {"MusicVolume", "Music volume", 0, 100, 100, 10, false};
    case Option::EffectsVolume: return {"EffectsVolume", "Effects volume", 0, 100, 100, 10, false};
    case Option::Fullscreen: return {"Fullscreen", "Fullscreen", 0, 1, 0, 1, true};
    case Option::Vsync: return {"Vsync", "Vsync", 0, 1, 1, 1, true};
    case Option::QualityLevel:
      // The range follows the engine's list: three names give 0..2 with 2 as the default. The list
      // must hold at least one name, since std::clamp in Get needs a min no greater than max.
      return {"QualityLevel", "Quality", 0, QualityLevels() - 1, QualityLevels() - 1, 1, true};
    case Option::MouseSensitivity: return {"MouseSensitivity", "Mouse sensitivity", 10, 300, 100, 10, false};
    case Option::InvertMouseX: return {"InvertMouseX", "Invert Mouse X", 0, 1, 0, 1, true};
    case Option::InvertMouseY: return {"InvertMouseY", "Invert Mouse Y", 0, 1, 0, 1, true};
    case Option::Count: break;
  }
  return {"", "", 0, 0, 0, 1, false};
}

int Get(Option option) {
  const OptionInfo info = Info(option);
  const int stored = engine::Preferences::GetInt(info.key, info.byDefault);
  // A stored mouse sensitivity of 450 is returned as 300. The preference itself is left alone, so
  // the warning comes back on each read until Set stores a new value.
  const int value = std::clamp(stored, info.min, info.max);
  if (value != stored)
    engine::Log::Warning("Preference \"" + std::string(info.key) + "\" is " + std::to_string(stored) +
                         ", kept within " + std::to_string(info.min) + ".." + std::to_string(info.max));
  return value;
}

void Set(engine::World& world, Option option, int value) {
  const OptionInfo info = Info(option);
  engine::Preferences::SetInt(info.key, std::clamp(value, info.min, info.max));
  engine::Preferences::Save();
  // Reading back applies the clamped value: a request for volume 110 is stored and applied as 100.
  Apply(world, option, Get(option));
}

void ApplyAll(engine::World& world) {
  for (int i = 0; i < kOptionCount; ++i) Apply(world, static_cast<Option>(i), Get(static_cast<Option>(i)));
}

std::string ValueText(Option option, int value) {
  switch (option) {
    case Option::MusicVolume:
    case Option::EffectsVolume:
    case Option::MouseSensitivity:
      return std::to_string(value) + "%";
    case Option::QualityLevel: {
      const auto& names = engine::SystemInfo::QualityLevelNames();
      // The bounds check comes before the index, so a level outside the list shows as "?".
      return value >= 0 && value < static_cast<int>(names.size()) ? names[static_cast<size_t>(value)] : "?";
    }
    default:
      return value != 0 ? "On" : "Off";
  }
}

}  // namespace game::settings

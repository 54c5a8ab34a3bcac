#pragma once
// The player's settings: sound, display and look, each one an integer preference under its own
// key, applied to the engine at start and again at once whenever the settings panel changes it.
//
//   key                range   default  effect
//   "MusicVolume"      0..100  100      volume of the music sources, in percent
//   "EffectsVolume"    0..100  100      volume of every other sound, in percent
//   "Fullscreen"       0..1    0        the window covers the screen
//   "Vsync"            0..1    1        frames wait for the display
//   "QualityLevel"     0..2    2        Low, Medium, High (Low draws no shadows)
//   "MouseSensitivity" 10..300 100      look speed of "Mouse X" and "Mouse Y", in percent
//   "InvertMouseX"     0..1    0        turning left and right swapped
//   "InvertMouseY"     0..1    0        looking up and down swapped
//
// A stored value outside its range is reported and kept within it.
#include <string>

namespace engine {
class World;
}

namespace game::settings {

enum class Option { MusicVolume, EffectsVolume, Fullscreen, Vsync, QualityLevel, MouseSensitivity, InvertMouseX,
                    InvertMouseY, Count };
constexpr int kOptionCount = static_cast<int>(Option::Count);

struct OptionInfo {
  const char* key;    // the preference key
  const char* label;  // as the settings panel shows it
  int min;
  int max;
  int byDefault;
  int step;   // one press of left or right
  bool wrap;  // a click past the end starts again (toggles, quality)
};
OptionInfo Info(Option option);

// The stored value, within its range (the default when there is none).
int Get(Option option);
// Stores the value (within its range), saves the preferences and applies it to the world.
void Set(engine::World& world, Option option, int value);
// Every option from the preferences into the engine: at the start of a run.
void ApplyAll(engine::World& world);

// The value as the panel shows it: "80%", "On", "High".
std::string ValueText(Option option, int value);

}  // namespace game::settings

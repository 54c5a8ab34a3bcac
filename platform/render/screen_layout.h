#pragma once
// A check of what a screen shows, from the widgets' rectangles alone (no drawing): the faults a
// player sees at a glance.
//   - two widgets a player can press (a button, an on-screen button or stick) overlap
//   - something is drawn over a widget a player can press
//   - something is drawn over a widget that must stay in sight (`keepVisible`, and the screen
//     rectangles of `keepClear`, such as health bars over characters in the world)
//   - a widget of another canvas is drawn over the dimming of a modal
//   - a text leaves the screen (less than `margin` pixels from an edge) or its box
// A modal is a widget over the whole screen that takes touches and dims what is below it: what
// it covers is not judged, and what belongs to it (its subtree) is judged against its own.
// Parts of one widget (its children) never count against it. Widgets are named by their paths.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"

namespace engine {

class GameObject;
class UiSystem;

struct ScreenLayoutRules {
  float margin = 6;  // pixels between a text and the screen's edges
  std::function<bool(const GameObject&)> keepVisible;
  struct Area {
    std::string name;
    Rect rect;  // screen pixels, from the lower left
  };
  std::vector<Area> keepClear;
  // Widgets that mark a place of the world (a pointer to an objective): part of the view of the
  // world, as the areas of `keepClear` are, so never judged against them.
  std::function<bool(const GameObject&)> marksTheWorld;
};

// One line per fault, naming the widgets; empty when the screen is clean.
std::vector<std::string> CheckScreenLayout(const UiSystem& ui, const ScreenLayoutRules& rules);

}  // namespace engine

#pragma once
// Lines of a text label: its coloured runs broken into words, filled greedily into lines no wider
// than the label (a word wider than the label gets a line of its own), explicit line breaks kept,
// then placed by the label's alignment.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace engine {

struct PlacedRun {
  std::string text;
  Color color;
  Vector2 position;  // top left, in pixels from the top left of the screen
};

// `measure` gives the width in pixels of a piece of text at the label's size; `lineHeight` the
// height of one line. `box` is the label's rectangle with y from the top of the screen.
std::vector<PlacedRun> LayOutText(const std::vector<TextRun>& runs, TextAnchor alignment, Rect box, float lineHeight,
                                  const std::function<float(const std::string&)>& measure);

}  // namespace engine

#pragma once
// Colour tags in texts: "FPS: <color=#37e801>60</color>" is the run "FPS: " in the text's own
// colour and the run "60" in green. Tags nest; "#rrggbbaa" gives an alpha too. Anything that is
// not a well-formed colour tag (another tag, a bad colour, a closing tag with nothing open) is
// shown as it is written; a colour left open runs to the end of the text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color;
  bool operator==(const TextRun&) const = default;
};

// Runs in order, adjacent runs of one colour joined, empty runs left out.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);
// The text without its colour tags.
std::string StripRichText(std::string_view text);
// "#rrggbb" or "#rrggbbaa" (either case).
bool ParseHexColor(std::string_view hex, Color& out);

}  // namespace engine

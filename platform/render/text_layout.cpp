/*
 * Coloured runs become placed pieces of text here. LayOutText has Split cut the runs into pieces
 * in reading order, measures each piece once, packs the pieces into lines, then walks the lines
 * downwards handing out positions. Width sums the stored widths both for wrapping and for
 * aligning, so the widths must be filled in first.
 */
#include "platform/render/text_layout.h"

namespace engine {
namespace {

struct Piece {
  std::string text;
  Color color;
  float width = 0;
  bool space = false;
};
using Line = std::vector<Piece>;

// Words, runs of spaces and line breaks (an empty piece marks a break).
std::vector<Piece> Split(const std::vector<TextRun>& runs) {
  std::vector<Piece> out;
  for (const TextRun& run : runs) {
    std::string word;
    auto flush = [&](bool space) {
      if (!word.empty()) out.push_back({word, run.color, 0, space});
      word.clear();
    };
    for (char c : run.text) {
      if (c == '\n') {
        flush(false);
        out.push_back({"", run.color, 0, false});
        continue;
      }
      bool isSpace = c == ' ';
      // A change between spaces and other characters ends the piece: "a  b" becomes "a", "  " and
      // "b".
      if (!word.empty() && (word.back() == ' ') != isSpace) flush(word.back() == ' ');
      word += c;
    }
    flush(!word.empty() && word.back() == ' ');
  }
  return out;
}

float Width(const Line& line) {
  float w = 0;
  for (const Piece& p : line) w += p.width;
  return w;
}

}  // namespace

std::vector<PlacedRun> LayOutText(const std::vector<TextRun>& runs, TextAnchor alignment, Rect box, float lineHeight,
                                  const std::function<float(const std::string&)>& measure) {
  // 1. Pieces with their widths; 2. greedy lines; 3. placed by the alignment.
  std::vector<Piece> pieces = Split(runs);
  for (Piece& p : pieces) p.width = p.text.empty() ? 0 : measure(p.text);

  std::vector<Line> lines(1);
  for (const Piece& p : pieces) {
    if (p.text.empty()) {
      lines.emplace_back();
      continue;
    }
    Line& line = lines.back();
    if (p.space && line.empty()) continue;  // no spaces at the start of a wrapped line
    // A piece may overhang by half a pixel: in a box 100 wide, a line of 60 still takes a word of
    // 40.4, while one of 40.6 wraps.
    if (!p.space && !line.empty() && Width(line) + p.width > box.width + 0.5f) {
      while (!line.empty() && line.back().space) line.pop_back();
      lines.emplace_back();
    }
    // Fetched again because emplace_back may have moved the lines, which would leave `line`
    // dangling.
    lines.back().push_back(p);
  }
  for (Line& line : lines)
    while (!line.empty() && line.back().space) line.pop_back();

  // Relies on the anchors being numbered row by row: 5 gives column 2 and row 1, so right and
  // middle.
  const int column = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
  float total = lineHeight * lines.size();
  float y = box.y;
  // Text taller than the box starts above it: a height of 40 with a total of 60 moves y up by 10.
  if (row == 1) y += (box.height - total) / 2;
  if (row == 2) y += box.height - total;

  std::vector<PlacedRun> out;
  for (const Line& line : lines) {
    float w = Width(line);
    float x = box.x;
    if (column == 1) x += (box.width - w) / 2;
    if (column == 2) x += box.width - w;
    for (const Piece& p : line) {
      out.push_back({p.text, p.color, {x, y}});
      x += p.width;
    }
    y += lineHeight;
  }
  return out;
}

}  // namespace engine

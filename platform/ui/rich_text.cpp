/*
 * Splits tagged text into coloured runs in one left-to-right scan, keeping a stack of open colours
 * whose top applies to the text being read. Text is cut out only when a tag is accepted or the
 * input ends, so rejected tags stay in it. Stripping joins the runs of the same parse, so both
 * agree on what is a tag.
 */
#include "platform/ui/rich_text.h"

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color) {
    runs.back().text += text;
    return;
  }
  runs.push_back({std::string(text), color});
}

}  // namespace

bool ParseHexColor(std::string_view hex, Color& out) {
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return false;
  float parts[4] = {1, 1, 1, 1};
  // Three passes for "#rrggbb", which leaves alpha at 1, and four with alpha; "37" becomes 55 /
  // 255, about 0.216.
  for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
    int hi = HexDigit(hex[1 + i * 2]), lo = HexDigit(hex[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Written only once every digit has passed, so a failed parse leaves out as it was.
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
  static constexpr std::string_view kOpen = "<color=";
  static constexpr std::string_view kClose = "</color>";
  std::vector<TextRun> runs;
  std::vector<Color> open;  // colours of the tags still open
  auto current = [&] { return open.empty() ? base : open.back(); };
  size_t plainFrom = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    std::string_view rest = text.substr(i);
    if (rest.starts_with(kClose) && !open.empty()) {
      Append(runs, text.substr(plainFrom, i - plainFrom), current());
      open.pop_back();
      i += kClose.size();
      plainFrom = i;
      continue;
    }
    if (rest.starts_with(kOpen)) {
      size_t end = rest.find('>');
      Color c;
      if (end != std::string_view::npos && ParseHexColor(rest.substr(kOpen.size(), end - kOpen.size()), c)) {
        Append(runs, text.substr(plainFrom, i - plainFrom), current());
        open.push_back(c);
        // end counts from the '<': for "<color=#37e801>" it is 14, so the scan moves on 15
        // characters.
        i += end + 1;
        plainFrom = i;
        continue;
      }
    }
    ++i;  // not a tag of ours: shown as written
  }
  Append(runs, text.substr(plainFrom), current());
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextRun& run : ParseRichText(text, Color::White())) out += run.text;
  return out;
}

}  // namespace engine
